// What a window tells the program drawn in it besides input: it went out of sight and came back.
#pragma once

namespace rt {

// The application listens here: it sets itself as the current lifecycle when it is made, so that
// a window minimised or restored reaches it although the backends stand below it.
class Lifecycle {
  public:
    // The application's, or null while there is none.
    static Lifecycle* current();
    static void setCurrent(Lifecycle* lifecycle);

    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

  protected:
    ~Lifecycle() = default;
};

}  // namespace rt
