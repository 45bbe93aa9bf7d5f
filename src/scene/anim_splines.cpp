/*
 * Fits cubic splines with ALGLIB through the key points of each image Id and evaluates them at
 * frame times. AddPoint groups points by Id in the order of their first appearance. Build must run
 * after all points are added; it turns each usable track into six splines (centre x and y, scale,
 * angle, scale_x, scale_y). HasSplines and Eval then answer per Id. A track has no splines when it
 * has too few points, non-finite values or times that do not increase, or when the library throws;
 * callers then keep linear values.
 */
#include "scene/anim_splines.h"

#include <interpolation.h>

#include <cmath>

namespace oxa {

struct SplineTracks::Splines {
  // One interpolant per animated value, all sharing the same time axis.
  alglib::spline1dinterpolant x, y, scale, angle, scale_x, scale_y;
};

namespace {

// Boundary type 0 at both ends: parabolically terminated.
constexpr alglib::ae_int_t kParabolic = 0;

// field picks which member of SplinePoint is fitted, so one routine builds all six splines.
void BuildOne(const alglib::real_1d_array& times, const std::vector<SplinePoint>& points,
              double SplinePoint::*field, alglib::spline1dinterpolant& out) {
  std::vector<double> values;
  values.reserve(points.size());
  for (const SplinePoint& p : points) values.push_back(p.*field);
  alglib::real_1d_array y;
  y.setcontent(static_cast<alglib::ae_int_t>(values.size()), values.data());
  // Times and values have equal length because both come from the same point list.
  alglib::spline1dbuildcubic(times, y, times.length(), kParabolic, 0.0, kParabolic, 0.0, out);
}

bool Usable(const std::vector<SplinePoint>& points) {
  // A spline needs at least two points; a single key position gives no path.
  if (points.size() < 2) return false;
  for (size_t i = 0; i < points.size(); ++i) {
    const SplinePoint& p = points[i];
    for (double v : {p.time, p.x, p.y, p.scale, p.angle, p.scale_x, p.scale_y}) {
      if (!std::isfinite(v)) return false;
    }
    // Keys are walked in order, so times only grow; an equal time means
    // the Id stands twice in one key.
    if (i > 0 && !(points[i - 1].time < p.time)) return false;
  }
  return true;
}

}  // namespace

SplineTracks::SplineTracks() = default;
SplineTracks::~SplineTracks() = default;

void SplineTracks::AddPoint(const std::string& id, const SplinePoint& point) {
  // index_ maps an Id to its position in tracks_, and the first point of a new Id appends an empty
  // track.
  auto [it, added] = index_.try_emplace(id, tracks_.size());
  if (added) tracks_.emplace_back();
  tracks_[it->second].points.push_back(point);
}

void SplineTracks::Build() {
  for (Track& track : tracks_) {
    // Old splines are dropped first, so a track that now fails the checks no longer reports
    // splines.
    track.splines.reset();
    if (!Usable(track.points)) continue;
    std::vector<double> t;
    for (const SplinePoint& p : track.points) t.push_back(p.time);
    alglib::real_1d_array times;
    times.setcontent(static_cast<alglib::ae_int_t>(t.size()), t.data());
    auto splines = std::make_unique<Splines>();
    try {
      BuildOne(times, track.points, &SplinePoint::x, splines->x);
      BuildOne(times, track.points, &SplinePoint::y, splines->y);
      BuildOne(times, track.points, &SplinePoint::scale, splines->scale);
      BuildOne(times, track.points, &SplinePoint::scale_x, splines->scale_x);
      BuildOne(times, track.points, &SplinePoint::scale_y, splines->scale_y);
      BuildOne(times, track.points, &SplinePoint::angle, splines->angle);
    } catch (const alglib::ap_error&) {
      continue;  // the library refused the points: the track stays linear
    }
    // The splines are installed only after all six succeed, so a track never holds a partial set.
    track.splines = std::move(splines);
  }
}

const SplineTracks::Track* SplineTracks::Find(const std::string& id) const {
  auto it = index_.find(id);
  return it == index_.end() ? nullptr : &tracks_[it->second];
}

bool SplineTracks::HasSplines(const std::string& id) const {
  const Track* track = Find(id);
  return track != nullptr && track->splines != nullptr;
}

bool SplineTracks::Eval(const std::string& id, double t, SplineValues& out) const {
  const Track* track = Find(id);
  // Returning false tells the caller to keep the linear values it has already computed.
  if (track == nullptr || track->splines == nullptr) return false;
  const Splines& s = *track->splines;
  out.x = alglib::spline1dcalc(s.x, t);
  out.y = alglib::spline1dcalc(s.y, t);
  out.scale = alglib::spline1dcalc(s.scale, t);
  out.angle = alglib::spline1dcalc(s.angle, t);
  out.scale_x = alglib::spline1dcalc(s.scale_x, t);
  out.scale_y = alglib::spline1dcalc(s.scale_y, t);
  return true;
}

}  // namespace oxa
