/*
 * Hands out the drivers of the four controls as owning pointers to Driver, so callers need no
 * concrete class.
 */
#pragma once
#include <memory>

#include "stress/driver.h"

namespace quill::stress {

std::unique_ptr<Driver> MakeTreeDriver(Env& env, const RECT& slot);
std::unique_ptr<Driver> MakeOutbarDriver(Env& env, const RECT& slot);
std::unique_ptr<Driver> MakeTaskPanelDriver(Env& env, const RECT& slot);
std::unique_ptr<Driver> MakeBookDriver(Env& env, const RECT& slot);

}  // namespace quill::stress
