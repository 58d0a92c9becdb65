// The sample database the orders form works on.

#pragma once

#include <array>
#include <memory>
#include <string>

namespace framework {
class TDataSet;
class TDataSource;
class TTable;
}  // namespace framework

// Where the sample database is kept: beside the demo program, in the build tree.
std::string SampleDatabasePath();

// Makes the sample database at Path, unless a file this demo made is there already: the world's
// countries and their subdivisions from the iso-codes lists in IsoCodesFolder, and generated
// customers (some with a picture), products (each with a picture) and a million order lines. The
// file is built under another name and renamed once complete, so that an interrupted run leaves
// nothing to be taken for it. Returns whether it was made.
bool MakeSampleDatabase(const std::string& Path, const std::string& IsoCodesFolder);

// What an order line's Status may hold, in the order a line goes through them.
inline constexpr std::array<const char*, 4> OrderStatuses{"Open", "Packed", "Shipped", "Invoiced"};

// A closed table over Name of the sample database File, in the order of its key Key, so that a
// range on the key and a lookup by it seek through its index.
std::unique_ptr<framework::TTable> SampleTable(const std::string& File, const std::string& Name,
                                               const std::string& Key = "Id");
std::unique_ptr<framework::TDataSource> SourceOf(framework::TDataSet* DataSet);

// A copy of the sample database SampleFile beside it, named Name, for a tour to edit; made anew
// each time, so that every run starts from the same data. Returns its path.
std::string TourCopy(const std::string& SampleFile, const std::string& Name);
