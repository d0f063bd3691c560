// Telling the player what the game's store could not keep.
#pragma once

// Shows one toast, in the player's language, naming each trouble of the store not yet told:
// a damaged store moved aside, a store that cannot be written, a full disk. Called when a screen
// comes on stage, so each is told on the next screen the player sees, once.
void showStoreNotices();
