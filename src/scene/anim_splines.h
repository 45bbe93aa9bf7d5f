// Spline tracks of an animation rebuild: for each image Id, the key values
// of every key the Id occurs in, and cubic splines through them so that
// positions, angles and scales can follow a smooth path across keys.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace oxa {

// One key value set of a track (the "Metar" point): key time is the key's
// first frame index; x, y the image's centre relative to the animation.
struct SplinePoint {
  double time = 0;
  double x = 0, y = 0, scale = 0, angle = 0, scale_x = 0, scale_y = 0;
};

struct SplineValues {
  double x = 0, y = 0, scale = 0, angle = 0, scale_x = 0, scale_y = 0;
};

class SplineTracks {
 public:
  SplineTracks();
  ~SplineTracks();
  SplineTracks(const SplineTracks&) = delete;
  SplineTracks& operator=(const SplineTracks&) = delete;

  // Appends a point to the track with exactly this Id (case matters).
  void AddPoint(const std::string& id, const SplinePoint& point);
  // Builds the splines of every track with two or more points. A track
  // whose key times repeat (one Id twice in a key) or whose values are not
  // finite gets none: no spline passes twice through one time.
  void Build();
  // The spline values at time t of the track with exactly this Id; false
  // when that track has no splines.
  bool Eval(const std::string& id, double t, SplineValues& out) const;
  bool HasSplines(const std::string& id) const;

 private:
  struct Splines;
  struct Track {
    std::vector<SplinePoint> points;
    std::unique_ptr<Splines> splines;
  };
  const Track* Find(const std::string& id) const;

  std::vector<Track> tracks_;
  std::unordered_map<std::string, size_t> index_;
};

}  // namespace oxa
