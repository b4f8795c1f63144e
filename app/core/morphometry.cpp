#include "app/core/morphometry.h"

namespace sedtrace {
namespace {

constexpr const char* kResidenceTime = "Calculated Residence Time (years)";
constexpr const char* kSurfaceArea = "Calculated Water Surface Area (m^2)";
constexpr const char* kFlowThrough = "Calculated Flow Through (m^3/yr)";
constexpr const char* kDepth = "Calculated Water Depth (m)";

MorphometryResult quotient(double numerator, double divisor, const char* caption) {
    if (divisor == 0) return MorphometryResult{MorphometryResult::kDivisorZero};
    return MorphometryResult{MorphometryResult::kDerived, numerator / divisor, caption};
}

}  // namespace

MorphometryResult derive_morphometry(const ProjectData& pd) {
    const double aw = pd.WaterSurfaceArea, zw = pd.WaterDepth, q = pd.FlowThrough, tau = pd.Tau;
    if (tau == 0) return quotient(zw * aw, q, kResidenceTime);
    if (aw == 0) return quotient(q * tau, zw, kSurfaceArea);
    if (q == 0) return quotient(zw * aw, tau, kFlowThrough);
    if (zw == 0) return quotient(q * tau, aw, kDepth);
    return MorphometryResult{MorphometryResult::kAllSet};
}

const char* derived_quantity_caption(const ProjectData& pd) {
    const char* caption = nullptr;
    if (pd.WaterSurfaceArea == 0) caption = kSurfaceArea;
    if (pd.WaterDepth == 0) caption = kDepth;
    if (pd.FlowThrough == 0) caption = kFlowThrough;
    if (pd.Tau == 0) caption = kResidenceTime;
    return caption;
}

EffectiveMorphometry effective_morphometry(const ProjectData& pd) {
    EffectiveMorphometry m{pd.WaterSurfaceArea, pd.WaterDepth, pd.FlowThrough, pd.Tau};
    const MorphometryResult r = derive_morphometry(pd);
    if (r.kind != MorphometryResult::kDerived) return m;
    if (r.caption == kResidenceTime) m.residence_time = r.value;
    if (r.caption == kSurfaceArea) m.area = r.value;
    if (r.caption == kFlowThrough) m.flow = r.value;
    if (r.caption == kDepth) m.depth = r.value;
    return m;
}

}  // namespace sedtrace
