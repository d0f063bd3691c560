// The desktop host's texts in the eight languages of the game.
#include "apps/desktop/host_page_texts.h"

namespace {

// One row a language; the first row is the fallback. Every text says it stands in for the
// phone host's own page or ad.
const HostPageTexts kTexts[] = {
    {"en",
     "dedovid: xiangqi, Chinese chess, against the computer, for two players on one device, and "
     "103 endgame puzzles.\n\nThis page stands in for the host's about page.",
     "This game has no stakes, no prizes and nothing to buy. Play for the fun of it.\n\nThis page "
     "stands in for the host's notice page.",
     "This page stands in for the host's rating page.",
     "This page stands in for the host's page of more games.", "AD  banner stand-in (desktop host)",
     "AD\ninterstitial stand-in\n\ndesktop host: tap to close",
     "AD\nrewarded stand-in\n\ndesktop host: the reward comes after %d s"},
    {"zh",
     "dedovid：中国象棋，可人机对战、双人同屏对战，另有 103 "
     "个残局。\n\n此页代替宿主应用的“关于”页面。",
     "本游戏不涉及赌注、奖品，也没有任何付费内容。请享受对弈的乐趣。\n\n此页代替宿主应用的公告页面"
     "。",
     "此页代替宿主应用的评分页面。", "此页代替宿主应用的“更多游戏”页面。",
     "广告  横幅替身（桌面宿主）", "广告\n插页广告替身\n\n桌面宿主：轻点关闭",
     "广告\n激励广告替身\n\n桌面宿主：%d 秒后获得奖励"},
    {"fr",
     "dedovid : le xiangqi, les échecs chinois, contre l'ordinateur, à deux sur un même appareil, "
     "et 103 problèmes de fin de partie.\n\nCette page tient lieu de la page « À propos » de "
     "l'hôte.",
     "Ce jeu n'a ni mise, ni prix, ni achat. Jouez pour le plaisir.\n\nCette page tient lieu de la "
     "page d'avis de l'hôte.",
     "Cette page tient lieu de la page de notation de l'hôte.",
     "Cette page tient lieu de la page « Plus de jeux » de l'hôte.",
     "PUB  bannière de substitution (hôte de bureau)",
     "PUB\ninterstitiel de substitution\n\nhôte de bureau : touchez pour fermer",
     "PUB\npublicité récompensée de substitution\n\nhôte de bureau : la récompense arrive après "
     "%d s"},
    {"it",
     "dedovid: lo xiangqi, gli scacchi cinesi, contro il computer, in due sullo stesso "
     "dispositivo, e 103 finali da risolvere.\n\nQuesta pagina sostituisce la pagina "
     "informazioni dell'host.",
     "Questo gioco non ha puntate, premi né acquisti. Gioca per divertimento.\n\nQuesta pagina "
     "sostituisce la pagina avvisi dell'host.",
     "Questa pagina sostituisce la pagina di valutazione dell'host.",
     "Questa pagina sostituisce la pagina «altri giochi» dell'host.",
     "PUBBLICITÀ  banner sostitutivo (host desktop)",
     "PUBBLICITÀ\ninterstiziale sostitutivo\n\nhost desktop: tocca per chiudere",
     "PUBBLICITÀ\nannuncio con premio sostitutivo\n\nhost desktop: il premio arriva dopo %d s"},
    {"de",
     "dedovid: Xiangqi, chinesisches Schach, gegen den Computer, zu zweit an einem Gerät und 103 "
     "Endspielaufgaben.\n\nDiese Seite steht für die Info-Seite des Hosts.",
     "Dieses Spiel kennt keine Einsätze, keine Preise und nichts zu kaufen. Spiel zum "
     "Vergnügen.\n\nDiese Seite steht für die Hinweisseite des Hosts.",
     "Diese Seite steht für die Bewertungsseite des Hosts.",
     "Diese Seite steht für die Seite „Mehr Spiele“ des Hosts.",
     "WERBUNG  Banner-Platzhalter (Desktop-Host)",
     "WERBUNG\nInterstitial-Platzhalter\n\nDesktop-Host: zum Schließen tippen",
     "WERBUNG\nPlatzhalter für Prämienwerbung\n\nDesktop-Host: die Prämie kommt nach %d s"},
    {"ru",
     "dedovid: сянци, китайские шахматы, против компьютера, вдвоём на одном устройстве и 103 "
     "эндшпильные задачи.\n\nЭта страница заменяет страницу «Об игре» приложения-хоста.",
     "В этой игре нет ставок, призов и покупок. Играйте ради удовольствия.\n\nЭта страница "
     "заменяет страницу объявлений приложения-хоста.",
     "Эта страница заменяет страницу оценки приложения-хоста.",
     "Эта страница заменяет страницу «Другие игры» приложения-хоста.",
     "РЕКЛАМА  заглушка баннера (хост для ПК)",
     "РЕКЛАМА\nзаглушка полноэкранной рекламы\n\nхост для ПК: нажмите, чтобы закрыть",
     "РЕКЛАМА\nзаглушка рекламы с наградой\n\nхост для ПК: награда через %d с"},
    {"ko",
     "dedovid: 중국 장기 샹치. 컴퓨터와 대국하거나 한 기기에서 둘이 두고, 103개의 묘수풀이도 "
     "있습니다.\n\n이 페이지는 호스트 앱의 정보 페이지를 대신합니다.",
     "이 게임에는 내기도, 상품도, 구매할 것도 없습니다. 즐겁게 두세요.\n\n이 페이지는 호스트 "
     "앱의 공지 페이지를 대신합니다.",
     "이 페이지는 호스트 앱의 평가 페이지를 대신합니다.",
     "이 페이지는 호스트 앱의 더 많은 게임 페이지를 대신합니다.",
     "광고  배너 대체 화면 (데스크톱 호스트)",
     "광고\n전면 광고 대체 화면\n\n데스크톱 호스트: 눌러서 닫기",
     "광고\n보상형 광고 대체 화면\n\n데스크톱 호스트: %d초 뒤 보상 지급"},
    {"ja",
     "dedovid：シャンチー（中国将棋）。コンピューターと対局、1台で2人対局、そして103問の詰め"
     "将棋があります。\n\nこのページはホストアプリの概要ページの代わりです。",
     "このゲームには賭けも賞品も課金もありません。楽しんで指してください。\n\nこのページは"
     "ホストアプリのお知らせページの代わりです。",
     "このページはホストアプリの評価ページの代わりです。",
     "このページはホストアプリの「その他のゲーム」ページの代わりです。",
     "広告  バナーの代わり（デスクトップホスト）",
     "広告\nインタースティシャルの代わり\n\nデスクトップホスト：タップで閉じる",
     "広告\nリワード広告の代わり\n\nデスクトップホスト：%d 秒後に報酬"},
};

}  // namespace

// Walks the rows in order and returns the first whose code equals `language`, or the first row of
// all when none does. "ru" passes five rows and stops at the sixth; "pt" passes all eight and gets
// English. The result refers into a constant array that lasts as long as the program, so callers
// can hold the reference and its pointers without copying them.
const HostPageTexts& HostPageTexts::forLanguage(const std::string& language) {
    // The rows are filled by position, in the order of the struct's members, and each member is a
    // plain C string. A member added in the middle, or two texts swapped in a row, would still
    // compile and show the wrong text, and a row that is too short would end in null pointers. The
    // last text of a row is used as a printf format with one int, so a translation must keep its
    // single %d and write a literal percent sign as %%.
    for (const HostPageTexts& texts : kTexts) {
        // `language` is a std::string, so this compares characters and not addresses. The whole
        // code must match, case included: "zh" finds its row, while "ZH", "zh-CN" and an empty
        // string find none.
        if (language == texts.language) return texts;
    }
    // The fallback is taken by position and not by its code, so English must stay the first row.
    // Because some row always comes back, callers read its members without a check.
    return kTexts[0];
}
