#pragma once

namespace framework {

// Registers the data layer's component classes (tables, data sources and the field classes), so
// that stored forms can create them by name.
void RegisterDataClasses();

}  // namespace framework
