// The track bar's pictures in its three looks: ticks below, above and on both sides, hot, dragged,
// focused, disabled, vertical, with a value text and with manual ticks.
#include "controls/containers/track/XPTrack.h"
#include "tools/containers-gallery/ContainersGallery.h"

namespace gallery {

using namespace vcl;
using namespace xp;

namespace {

// Makes a bar at position 4, scaled for the page; callers change ticks, state or bounds
// afterwards.
TXPTrackBar& Track(TCustomForm& form, const TScale& s) {
  auto& track = form.NewComponent<TXPTrackBar>();
  UseFont(track, s);
  track.SetParent(&form);
  // Laid out at 96 pixels per inch and scaled as a form's controls are.
  track.SetBounds(10, 10, 180, 45);
  // The factor is ppi over 96, so the bounds 10, 10, 180, 45 become 20, 20, 360, 90 at 192 pixels
  // per inch.
  track.ChangeScale(s.ppi, 96);
  track.SetPosition(4);
  return track;
}

// Makes the same five states for one look. The look's name goes in front of the state, which keeps
// the file names of the three looks apart, as in "bitmap-both" and "classic-both".
std::vector<TShot> LookShots(const std::string& look, int mode) {
  return {
      {"TXPTrackBar", look + "-bottom", 200, 64, [](TCustomForm& form, const TScale& s) { Track(form, s); }, mode},
      {"TXPTrackBar", look + "-both", 200, 64,
       [](TCustomForm& form, const TScale& s) { Track(form, s).SetTickMarks(tmBoth); }, mode},
      {"TXPTrackBar", look + "-top-hot", 200, 64,
       [](TCustomForm& form, const TScale& s) {
         auto& track = Track(form, s);
         track.SetTickMarks(tmTopLeft);
         // The thumb is asked for after the tick side is set, since that can move it. Two pixels
         // in from its corner is a point on the thumb.
         TRect thumb = track.ThumbRect();
         track.Perform(WM_MOUSEMOVE, 0, MAKELPARAM(thumb.Left + 2, thumb.Top + 2));
       },
       mode},
      {"TXPTrackBar", look + "-disabled", 200, 64,
       [](TCustomForm& form, const TScale& s) { Track(form, s).SetEnabled(false); }, mode},
      {"TXPTrackBar", look + "-vertical", 80, 200,
       [](TCustomForm& form, const TScale& s) {
         auto& track = Track(form, s);
         track.SetOrientation(trVertical);
         track.SetTickMarks(tmBoth);
       },
       mode},
  };
}

}  // namespace

std::vector<TShot> TrackShots() {
  std::vector<TShot> shots;
  // Each name is paired with the mode that SetLook takes, giving fifteen shots before the two
  // below.
  for (auto [look, mode] : {std::pair<std::string, int>{"themed", 2}, {"bitmap", 1}, {"classic", 0}})
    for (auto& shot : LookShots(look, mode)) shots.push_back(std::move(shot));
  shots.push_back({"TXPTrackBar", "value-manual-ticks", 240, 64, [](TCustomForm& form, const TScale& s) {
                     auto& track = Track(form, s);
                     // These bounds replace those from Track after its scaling, so they are scaled
                     // here with s.
                     track.SetBounds(s(10), s(10), s(220), s(45));
                     track.SetValueDisplay(dvRight);
                     // The manual style is chosen before the ticks are set one by one at uneven
                     // distances.
                     track.SetTickStyle(tsManual);
                     for (int value : {1, 2, 3, 5, 8}) track.SetTick(value);
                   }});
  shots.push_back({"TXPTrackBar", "value-top-focused", 200, 80, [](TCustomForm& form, const TScale& s) {
                     auto& track = Track(form, s);
                     track.SetBounds(s(10), s(10), s(180), s(60));
                     track.SetValueDisplay(dvTop);
                     form.SetActiveControl(&track);
                   }});
  return shots;
}

}  // namespace gallery
