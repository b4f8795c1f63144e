#include "engine/status_report.h"

#include "engine/engine_constants.h"
#include "engine/input_text.h"

namespace sdv {

namespace {

std::string engine_line() { return std::string(kEngineName) + " engine version " + kEngineVersion + "\n"; }

std::string budget_line(const char* label, double value) {
    std::string line = "  ";
    line += label;
    while (line.size() < 28) line += ' ';
    return line + format_number(value) + "\n";
}

std::string integrator_lines(const SimulationSummary& s) {
    if (s.integrator == Integrator::tr_bdf2) {
        const StepStatistics& st = s.step_statistics;
        return "Integrator TR-BDF2 (second order and L-stable) with step-size control\n"
               "Tolerance relative " +
               format_number(s.relative_tolerance) + "  absolute " +
               format_number(s.relative_tolerance * kAbsoluteToleranceShare) +
               " times the largest concentration of each compartment\n"
               "Steps taken " +
               std::to_string(st.taken) + "  rejected " + std::to_string(st.rejected) + "  smallest step " +
               format_number(st.smallest) + " yr  largest step " + format_number(st.largest) + " yr\n";
    }
    const char* name = s.theta == 1.0 ? "backward Euler" : s.theta == 0.5 ? "Crank-Nicolson" : "theta method";
    return std::string("Integrator ") + name + " with fixed substeps\n" + "Substeps per step " +
           std::to_string(s.substeps) + " (h = " + format_number(s.h) + " yr)\n";
}

// Input texts (names, paths) could hold the success phrase; a failed run
// must not be mistaken for a successful one.
std::string without_success_phrase(std::string text) {
    const std::string phrase = kSuccessLine;
    for (size_t at = text.find(phrase); at != std::string::npos; at = text.find(phrase, at))
        text.replace(at, phrase.size(), "(withheld text)");
    return text;
}

}  // namespace

std::string success_status(const StatusFacts& facts) {
    const Model& m = *facts.model;
    const SimulationSummary& s = *facts.summary;
    std::string text = engine_line();
    text += "Constituent: " + std::string(trim_blanks(m.name)) + "\n";
    text += "Period " + format_number(facts.hk->HKEndTime) + " yr in " + std::to_string(s.steps) + " base steps of " +
            format_number(facts.base_step) + " yr\n";
    text += integrator_lines(s);
    text += "Cells " + std::to_string(m.cells) + "  depth step " + format_number(m.dz) + " m  domain " +
            format_number(m.L_dom) + " m\n";
    text += "Rows written " + std::to_string(s.rows) + "  profiles written " + std::to_string(s.profiles) + "\n";
    for (const auto& warning : facts.warnings) text += "Warning: " + warning + "\n";
    if (s.rows > kReaderRowLimit)
        text += "Warning: more than " + std::to_string(kReaderRowLimit) +
                " output rows; increase the time steps between print intervals\n";
    const Budget& b = s.budget;
    text += "Mass budget (micrograms)\n";
    text += budget_line("initial", s.initial_mass);
    text += budget_line("final", s.final_mass);
    text += budget_line("inputs", b.inputs);
    text += budget_line("outflow", b.outflow);
    text += budget_line("volatilized", b.volatilized);
    text += budget_line("decayed", b.decayed);
    text += budget_line("buried below the domain", b.buried);
    text += budget_line("relative closure error", s.closure_error);
    text += kSuccessLine;
    text += "\n";
    return text;
}

std::string failure_status(const std::vector<std::string>& warnings, const std::string& reason) {
    std::string body;
    for (const auto& warning : warnings) body += "Warning: " + warning + "\n";
    body += "Model failed: " + reason + "\n";
    return without_success_phrase(engine_line() + body);
}

}  // namespace sdv
