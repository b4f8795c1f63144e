// A fixture for the constituent list and the compound pages: the wizard's
// fixture with a program folder of the test's own (the help pages linked
// in), so that the pages read and write a small database there and never
// the program folder's, and a stand-in for the choice of operation.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>

#include "tests/app/wizard/wizard_fixture.h"
#include "tests/support/temp_dir.h"

namespace wizard_test {

// Records as the program writes them: the name in 20 columns, then the
// molecular weight, Kow, Henry's constant, diffusivity and the six decay
// coefficients (Kwd Kwp Kmd Kmp Ksd Ksp) in 12 columns each.
inline const std::string kNoDecay = "  0.000E+000  0.000E+000  0.000E+000  0.000E+000  0.000E+000  0.000E+000";
inline const std::string kNaphthaleneRecord =
    "NAPHTHALENE           1.282E+002  2.291E+003  4.830E-004  7.500E-006"
    "  5.000E-002  1.000E-001  2.000E-001  3.000E-001  4.000E-001  5.000E-001";
inline const std::string kBenzeneRecord =
    "BENZENE               7.811E+001  1.349E+002  5.550E-003  9.800E-006" + kNoDecay;
// Typed in lower case into a hand-made file.
inline const std::string kPhenanthreneRecord =
    "phenanthrene          1.782E+002  2.884E+004  4.230E-005  7.470E-006" + kNoDecay;
inline const std::string kBenzoPyreneRecord =
    "BENZO(A)PYRENE        2.523E+002  1.288E+006  1.130E-006  9.000E-006" + kNoDecay;
inline const std::string kDatabaseHeaders = "Test compounds\r\nname  MW  Kow  H  Dm  decay\r\n";

class CompoundPagesTest : public WizardTest {
protected:
    CompoundPagesTest() {
        gui.add_stub_form("KtWzSelOp");
        std::filesystem::create_directory_symlink(std::string(SEDTRACE_BIN_DIR) + "/help", program.file("help"));
        pd.ProgramDir = program.path().string();
        pd.CompoundCount = 0;
        write_database({kNaphthaleneRecord, kBenzeneRecord, kPhenanthreneRecord, kBenzoPyreneRecord});
    }

    // The program folder's database: the headers and these records.
    void write_database(std::initializer_list<std::string> records) {
        test_support::write_bytes(database_file(), database_of(records));
    }
    std::string database_file() const { return program.file("sedtrace.dbi"); }
    std::string database_bytes() const { return test_support::read_bytes(database_file()); }
    static std::string database_of(std::initializer_list<std::string> records) {
        std::string text = kDatabaseHeaders;
        for (const std::string& r : records) text += r + "\r\n";
        return text;
    }

    test_support::TempDir program;
};

}  // namespace wizard_test
