#pragma once
#include "module/com/object_map.h"

namespace quill {

// The module's classes in their fixed order, ended by an empty row.
com::ObjectMapEntry* ObjectMap() noexcept;

}  // namespace quill
