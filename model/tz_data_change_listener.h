// The data-change listener interface and the codes that name the store that changed.
#pragma once

// Which store calls dataChangedHandle; the code carries no detail of what changed.
enum DATA_TYPE : int {
    DATA_TYPE_GAME = 1,   // GameData
    DATA_TYPE_LEVEL = 2,  // LevelData
    DATA_TYPE_AD = 3,     // TzAdManager
};

// Told synchronously by a store that its data changed; the listener reads what it needs from
// the store. A listener must also be a reference-counted runtime object (rt::Ref), because the
// stores hold their listeners retained.
class TzDataChangeListener {
  public:
    virtual void dataChangedHandle(int dataType) = 0;
};
