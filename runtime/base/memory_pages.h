// Handing the pages of a large block that is not needed for a while back to the system.
#pragma once

#include <cstddef>

namespace rt {

// Gives the whole pages inside [start, start + bytes) back to the system while the block stays
// allocated: they cost no memory until written again, and read as zero then. The block's
// contents are lost. Does nothing where the system has no such call.
void returnPagesToSystem(void* start, size_t bytes);

}  // namespace rt
