#pragma once

/// Marks a global of the base library that static objects may use while they are constructed and destroyed: it is
/// built before all of them and destroyed after them, so unloading the DLL still frees it.
#define DXS_SHARED_STATE [[gnu::init_priority(101)]]
