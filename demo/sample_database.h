// The sample database the orders form works on.

#pragma once

#include <array>
#include <string>

// Where the sample database is kept: beside the demo program, in the build tree.
std::string SampleDatabasePath();

// Makes the sample database at Path, unless a file this demo made is there already: the world's
// countries and their subdivisions from the iso-codes lists in IsoCodesFolder, and generated
// customers (some with a picture), products and a million order lines. The file is built under
// another name and renamed once complete, so that an interrupted run leaves nothing to be taken for
// it. Returns whether it was made.
bool MakeSampleDatabase(const std::string& Path, const std::string& IsoCodesFolder);

// What an order line's Status may hold, in the order a line goes through them.
inline constexpr std::array<const char*, 4> OrderStatuses{"Open", "Packed", "Shipped", "Invoiced"};
