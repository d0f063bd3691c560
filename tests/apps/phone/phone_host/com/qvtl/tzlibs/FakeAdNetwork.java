// A stand-in ad network: it shows its ads on a thread of its own and reports readiness and
// rewards through the game's native callbacks from that thread, as an ad SDK does.
package com.qvtl.tzlibs;

import java.util.concurrent.CountDownLatch;

final class FakeAdNetwork {
    // Whether the next rewarded ad earns its reward; a test may change it.
    static volatile boolean rewardEarned = true;

    private static Thread network;
    private static String reportingThread = "";
    // Open while a rewarded ad shows; the viewer closes it.
    private static CountDownLatch rewardAdShowing = new CountDownLatch(0);

    private FakeAdNetwork() {}

    // A rewarded ad: it shows until the viewer closes it, then the network says how it ended
    // and that the next one is not loaded yet.
    static synchronized void showRewardAd() {
        final CountDownLatch showing = new CountDownLatch(1);
        rewardAdShowing = showing;
        report(() -> {
            try {
                showing.await();
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
                return;
            }
            TzPlatformHandler.rewardAdHandle(rewardEarned);
            TzPlatformHandler.rewardAdReady(false);
        });
    }

    static synchronized void closeRewardAd() {
        rewardAdShowing.countDown();
    }

    static synchronized void loadRewardAd() {
        report(() -> TzPlatformHandler.rewardAdReady(true));
    }

    // An interstitial shows and closes; the next one is ready at once.
    static synchronized void showInterstitialAd() {
        report(() -> TzPlatformHandler.interstitialAdReady(true));
    }

    // Waits until the network has reported all it was asked to; returns the name of the thread
    // it reported from last.
    static String awaitReports() throws InterruptedException {
        Thread last;
        synchronized (FakeAdNetwork.class) {
            last = network;
        }
        if (last != null) last.join();
        synchronized (FakeAdNetwork.class) {
            return reportingThread;
        }
    }

    // Reports run one after another on network threads, in the order they were asked for.
    private static void report(Runnable callbacks) {
        final Thread previous = network;
        network = new Thread(() -> {
            try {
                if (previous != null) previous.join();
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
                return;
            }
            callbacks.run();
            synchronized (FakeAdNetwork.class) {
                reportingThread = Thread.currentThread().getName();
            }
        }, "fake ad network");
        network.start();
    }
}
