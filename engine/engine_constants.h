// Settings of the engine that are not inputs: grid, time step, domain and limits.
#pragma once

namespace sdv {

// Finite volumes of the deep sediment column.
inline constexpr int kCells = 500;
// Base engine step in years; HKTimeSteps and HKPrintFreq count these steps.
inline constexpr double kBaseStep = 0.01;
// The domain is the contaminated thickness times this factor: the contaminated
// column plus an equal layer of clean sediment below it.
inline constexpr double kDomainFactor = 2.0;

// The adaptive integrator keeps the local error estimate of each step below
// this fraction of each concentration, plus an absolute part: this fraction
// times kAbsoluteToleranceShare of the scale of its compartment (water,
// mixed layer, deep sediment).  The scale is the largest concentration the
// compartment has held so far, but at least kScaleFloorShare of the largest
// any compartment has held: a compartment filling from nothing is not held
// to the relative accuracy of values that are negligible in the run.
inline constexpr double kRelativeTolerance = 1.0e-6;
inline constexpr double kAbsoluteToleranceShare = 1.0e-3;
inline constexpr double kScaleFloorShare = 1.0e-6;

// The fixed-step reference (backward Euler): substeps per base step, enough
// that the fastest box moves at most this fraction of its time constant per
// substep, capped.
inline constexpr double kSubstepFraction = 0.05;
inline constexpr int kMaxSubsteps = 1000;

// The period is capped so that the step count stays a sane integer.
inline constexpr double kMaxEndTime = 1.0e6;
// The program's reader keeps at most this many rows of model.dat.
inline constexpr long long kReaderRowLimit = 15000;
// No input file of the engine comes near this size.
inline constexpr long long kMaxInputFileBytes = 64LL * 1024 * 1024;

// Unit conversions.
inline constexpr double kCm2PerSecToM2PerYr = 3153.6;  // 1e-4 m2/cm2 * 3.1536e7 s/yr
inline constexpr double kMicrogramsPerKg = 1.0e9;
inline constexpr double kMicrogramsPerGram = 1.0e6;
inline constexpr double kGramsPerM3PerSG = 1.0e6;  // density in g/m3 from a specific gravity

inline constexpr const char* kExpectedVersion = "Version 4.3";
inline constexpr const char* kEngineName = "sdvmodel";
inline constexpr const char* kEngineVersion = "1.1";
inline constexpr const char* kSuccessLine = "Model completed successfully";

}  // namespace sdv
