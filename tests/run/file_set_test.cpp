// The file set of Names.dat: a file the run writes is never Names.dat, an
// input or another output.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "file_collisions.h"
#include "run_dir.h"
#include "torva.h"

namespace torva {
namespace {

using test::Collision;

// The engine refuses the set before it removes, empties or opens for
// writing any file: every file that was there holds what it held, and the
// run has written only its final message (to the runtime file, or to the
// results file when the runtime file is the one at fault) and its closing
// progress line.
TEST(FileSet, CollisionsRefusedBeforeAnythingIsWritten) {
  for (const Collision& c : test::collisions()) {
    SCOPED_TRACE(c.what);
    test::RunDir d;
    test::make_collision(d.path(), c);
    const std::map<std::string, std::string> before = test::folder_files(d.path());
    ASSERT_EQ(ITORVA(TORVA_GUARD1, TORVA_GUARD2), TORVA_OK);
    const std::map<std::string, std::string> after = test::folder_files(d.path());
    for (const auto& [name, text] : before) {
      ASSERT_TRUE(after.count(name)) << name;
      EXPECT_EQ(after.at(name), text) << name;
    }
    const std::string holder = c.record == TORVA_RECORD_RUNTIME ? "run.out" : "run.run";
    std::vector<std::string> made;
    for (const auto& [name, text] : after)
      if (!before.count(name)) made.push_back(name);
    EXPECT_EQ(made, holder == "run.out" ? (std::vector<std::string>{"run.out", "run.prg"})
                                        : (std::vector<std::string>{"run.prg", "run.run"}));
    const std::string with = c.with == 0   ? "Names.dat"
                             : c.with == 5  ? "THE INPUT DATA FILE"
                             : c.with == 27 ? "THE MOMENT-CURVATURE LISTING"
                                            : "ALSO RECORD " + std::to_string(c.with);
    const std::string message = after.count(holder) ? after.at(holder) : "";
    EXPECT_NE(message.find("     ERROR IN INPUT DATA FILE\n"), std::string::npos) << message;
    EXPECT_NE(message.find("     RECORD " + std::to_string(c.record) + " OF Names.dat, " + test::collision_path(c) +
                           ", IS " + with + ": AN OUTPUT MAY NOT BE AN INPUT OR SHARE ITS FILE\n"),
              std::string::npos)
        << message;
    EXPECT_EQ(after.count("run.prg") ? after.at("run.prg").substr(0, 16) : "", "  37     0     0");
  }
}

}  // namespace
}  // namespace torva
