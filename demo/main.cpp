// The demonstration program: what the library can do so far, shown on the console and in
// pictures written to out/.

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "demo/demo_parts.h"
#include "demo/sample_database.h"

int main() {
  try {
    ShowDateCells();
    std::filesystem::create_directories("out");
    std::printf("\nwrote %s\n", DrawGraphicsWindow("out").c_str());
    for (const std::string& File : RunControlsForm("out")) std::printf("wrote %s\n", File.c_str());
    for (const std::string& File : RunDateEditsForm("out")) std::printf("wrote %s\n", File.c_str());
    for (const std::string& File :
         RunCountryCombosForm("out", "/usr/share/iso-codes/json/iso_3166-1.json"))
      std::printf("wrote %s\n", File.c_str());
    const std::string Database = SampleDatabasePath();
    const auto Start = std::chrono::steady_clock::now();
    if (MakeSampleDatabase(Database, "/usr/share/iso-codes/json"))
      std::printf("\nmade %s in %.1f s\n", Database.c_str(),
                  std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count());
    for (const std::string& File : RunOrdersForm("out", Database))
      std::printf("wrote %s\n", File.c_str());
    for (const std::string& File : RunProductsForm("out", Database))
      std::printf("wrote %s\n", File.c_str());
  } catch (const std::exception& E) {
    std::fflush(stdout);
    std::fprintf(stderr, "tarvex-demo: %s\n", E.what());
    return 1;
  }
}
