// The demonstration program. With an X display it is an application a person uses; without one
// it shows what the library can do in a scripted tour, on the console and in pictures written to
// out/.

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "demo/demo_parts.h"
#include "demo/live_session.h"
#include "demo/sample_database.h"
#include "framework/display/display.h"

namespace {

// The folder of iso-codes JSON files; both the sample database and the country lists are read from
// it.
constexpr const char* IsoCodes = "/usr/share/iso-codes/json";

// The build time is printed only when MakeSampleDatabase returns true; either way the path is
// returned.
std::string MadeSampleDatabase() {
  const std::string Database = SampleDatabasePath();
  const auto Start = std::chrono::steady_clock::now();
  if (MakeSampleDatabase(Database, IsoCodes))
    std::printf("\nmade %s in %.1f s\n", Database.c_str(),
                std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count());
  return Database;
}

}  // namespace

int main() {
  try {
    // With a display, only the live session runs and the scripted tour is skipped.
    if (framework::TDisplay::Available()) {
      std::printf("Live on the X display: close the forms to end the demo\n");
      // Flushing shows the message before the session or tour starts, and keeps stdout ahead of
      // any error later written to stderr.
      std::fflush(stdout);
      RunLiveSession(MadeSampleDatabase(), std::string(IsoCodes) + "/iso_3166-1.json");
      return 0;
    }
    std::printf("No X display (DISPLAY): a scripted tour, screenshots written to out/\n");
    std::fflush(stdout);
    ShowDateCells();
    // The out folder is created before the first part that writes a picture.
    std::filesystem::create_directories("out");
    std::printf("\nwrote %s\n", DrawGraphicsWindow("out").c_str());
    for (const std::string& File : RunControlsForm("out")) std::printf("wrote %s\n", File.c_str());
    for (const std::string& File : RunDateEditsForm("out")) std::printf("wrote %s\n", File.c_str());
    for (const std::string& File :
         RunCountryCombosForm("out", std::string(IsoCodes) + "/iso_3166-1.json"))
      std::printf("wrote %s\n", File.c_str());
    // The sample database is made after the parts that do not need it and is shared by the orders
    // and products tours.
    const std::string Database = MadeSampleDatabase();
    for (const std::string& File : RunOrdersForm("out", Database))
      std::printf("wrote %s\n", File.c_str());
    for (const std::string& File : RunProductsForm("out", Database))
      std::printf("wrote %s\n", File.c_str());
  } catch (const std::exception& E) {
    // Output already printed is flushed first, so the error follows it; the exit code is then 1.
    std::fflush(stdout);
    std::fprintf(stderr, "tarvex-demo: %s\n", E.what());
    return 1;
  }
}
