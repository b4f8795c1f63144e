// Splitting a bundle's result file (.sdo) on arbitrary bytes. Constituents
// begin in order, each at most once, and every row goes to a begun one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/core/engine_exchange/output_bundle.h"
#include "app/core/project_data.h"
#include "platform/basic/input_file.h"

namespace {

class CheckedTargets : public sedtrace::SplitTargets {
public:
    void begin(int16_t k) override {
        if (k != m_current + 1 || k > 3) std::abort();
        m_current = k;
    }
    void write_line(const std::string&) override {
        if (m_current == 0) std::abort();
    }
    void finish() override {}

private:
    int16_t m_current = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::unique_ptr<sedtrace::ProjectData> pd = [] {
        auto p = std::make_unique<sedtrace::ProjectData>();
        sedtrace::InitProjectData(*p);
        p->NumContaminants = 3;
        p->ChemName(1) = "A";
        p->ChemName(2) = "B";
        p->ChemName(3) = "NAPHTHALENE         ";
        return p;
    }();
    basic::InputFile in = basic::InputFile::from_text(std::string(reinterpret_cast<const char*>(data), size));
    CheckedTargets targets;
    (void)sedtrace::split_output(in, *pd, targets);
    return 0;
}
