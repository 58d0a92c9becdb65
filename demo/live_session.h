// The demo as an application on the live X display: its forms open in real windows for a person
// to use, until the last is closed.

#pragma once

#include <string>

// Opens the date and country form, the orders form and the products form over a copy of the
// sample database SampleFile and runs the live message loop until every form is closed.
void RunLiveSession(const std::string& SampleFile, const std::string& CountryFile);
