#include "tests/app/shell/pending_parts.h"

#include <gtest/gtest.h>

#include "app/host/ato_file.h"
#include "app/host/result_files.h"
#include "app/host/wff_file.h"

namespace shell_test {

PendingParts& pending_parts() {
    static PendingParts parts;
    return parts;
}

namespace {

class EmptyBeforeEachTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { pending_parts() = PendingParts{}; }
    void OnTestEnd(const testing::TestInfo&) override { pending_parts() = PendingParts{}; }
};

[[maybe_unused]] const bool registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new EmptyBeforeEachTest);
    return true;
}();

}  // namespace

}  // namespace shell_test

namespace sedtrace {
namespace {

template <class F, class... Args>
void call(const F& stand_in, Args&... args) {
    if (stand_in) stand_in(args...);
}

}  // namespace

void ReadWffFile(ProjectData& pd, const std::string& base, const std::string& sourceId) {
    call(shell_test::pending_parts().ReadWffFile, pd, base, sourceId);
}

void WriteWffFile(ProjectData& pd) { call(shell_test::pending_parts().WriteWffFile, pd); }

void ReadAtoFile(ProjectData& pd, const std::string& base, const std::string& sourceId) {
    call(shell_test::pending_parts().ReadAtoFile, pd, base, sourceId);
}

void WriteWcfFile(ProjectData& pd) { call(shell_test::pending_parts().WriteWcfFile, pd); }

void WriteScfFile(ProjectData& pd) { call(shell_test::pending_parts().WriteScfFile, pd); }

}  // namespace sedtrace
