// Every user-visible text of the game by text key, in the device language.
#pragma once

#include <map>
#include <string>

#include "runtime/base/ref.h"

class TzTextManager : public rt::Ref {
  public:
    // The one instance; the first call creates it and loads the strings file. Null only when it
    // cannot be allocated (the next call tries again).
    static TzTextManager* getInstance();
    static void releaseInstance();

    // Fills the table from "strings/gameinfo_<lang>.plist" of the device language, falling back
    // to English. In the files a backslash stands for a line feed and "#" for a tab.
    void loadQmStringData();

    // The text of the key; empty when there is none.
    std::string getStringByName(const std::string& key) const;
    // The first key, in byte order, whose text is exactly `text`; empty when none has it.
    std::string getStringKey(const std::string& text) const;
    // The picture's language variant: unchanged on a Chinese device, else with "_en" in front of
    // its extension (title.png gives title_en.png).
    std::string getLocalImg(const std::string& fileName) const;
    // Replaces every occurrence of the (non-empty) pattern; inserted text is not searched again.
    static void replaceAll(std::string& text, const std::string& pattern,
                           const std::string& replacement);
    // Logs every text in key order.
    void printAllString() const;

  private:
    TzTextManager() = default;

    std::map<std::string, std::string> strings_;
};
