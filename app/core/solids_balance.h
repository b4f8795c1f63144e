// The system page's solids balance between the water column and the mixed
// sediment layer: what settles equals what is buried plus what is
// resuspended, so one velocity follows from the other two.
//
//   Vs x Sw x Aw = (Vbu + Vr) x (1 - Porm) x Pm x 1,000,000 x Amix
//
// Aw is the effective water surface area (the derived one when the variable
// is 0, see morphometry.h). The derived velocity is not kept in the project
// file, so every road that runs the engine without showing the system page
// calls this first.
#pragma once

#include <string>

#include "app/core/project_data.h"

namespace sedtrace {

struct SolidsBalanceResult {
    enum Kind {
        kDerived,           // CalcVelocityName and CalcSettlingVel hold the derived velocity
        kInvalidData,       // no rule fits the entered velocities: nothing changed
        kCalculationError,  // arithmetic failed: CalcVelocityName "", CalcSettlingVel 0
    };
    Kind kind = kInvalidData;
    const char* caption = "";  // "Calculated Burial Velocity (m/yr)" ...
    std::string text;          // the derived velocity as the page shows it
    bool changed = false;      // CalcSettlingVel differs from before in its printed form
};

// The system page's Recalculate: derives the velocity into CalcSettlingVel
// and names it in CalcVelocityName ("Vs", "Vbu", "Vr", "" after a failure).
// A changed value sets ProjectChanged. "Invalid data" and the calculation
// error are shown through the MsgBox seam; on the unattended host run
// nothing is shown: a calculation error goes to the run log as
// "<number>: <description> while calculating variable: <name>" and the
// notice to stderr.
SolidsBalanceResult solids_balance(ProjectData& pd);

}  // namespace sedtrace
