#pragma once
// Arranging the selection of a document: aligning and evenly spacing it, mirroring
// it, nudging it by one pixel or degree, snapping selected lights onto the line
// objects of the plot, and bringing an object to the front or sending it to the back.
//
// Positions count from each object's reference point (X1, Y1); lights use their
// body `Width` x `Height` as their box, other kinds the 20 x 20 box they are built
// with. The second point (X2, Y2) of every object moves by the same amount as the
// first. Coordinates that would leave the 32-bit range are held at its ends.
//
// None of these functions pushes the position history; the caller pushes before
// (when the change is to be undoable) and repaints after. GUI thread only.
#include "model/StageData.h"

namespace lumaplot {

enum TAlignMode : int {
  AlignLeft = 1,        // "左に揃える": every X1 = the smallest X1
  AlignRight = 2,       // "右に揃える": every X1 = the largest X1
  AlignTop = 3,         // "上の揃える": every Y1 = the smallest Y1
  AlignBottom = 4,      // "下に揃える": every Y1 = the largest Y1
  SpaceHorizontal = 5,  // "水平方向に等間隔": X1 evenly spaced between the outermost
  SpaceVertical = 6,    // "垂直方向に等間隔": Y1 evenly spaced between the outermost
};

enum TMirrorDirection : int {
  MirrorLeftRight = 0,  // "左右反転"
  MirrorTopBottom = 1,  // "上下反転"
};

// Aligns or evenly spaces the selection (at least 2 objects; 3 for horizontal
// spacing, since 2 are already evenly spaced). Spacing sorts `Selection` by X1
// (or Y1) and uses whole-pixel steps, so the last object may move inwards. Each
// object is erased before it moves; then the whole document is redrawn, `Moving`
// cleared everywhere and `Modified` set. Fewer objects: nothing happens. An
// unknown mode moves nothing but still redraws and marks the document modified.
void Align(TStageData& doc, int mode);

// Moves the selection as Align does, without drawing: each moved object is marked
// and `Modified` set, for a caller that paints the page anew afterwards. False, with
// nothing changed, when there are too few objects.
bool AlignSelection(TStageData& doc, int mode);

// Mirrors the selection within its box: every object's box is reflected about the
// middle of the selection's box. Left-right turns every `Angle` a into -a,
// top-bottom into 180 - a, plus 360 when that is negative. Lines and shapes are
// moved, not turned over. X1 or Y1 that would fall below 0 become 0. The selected
// objects are erased before and drawn after. Other directions do nothing, and so
// does an empty selection. Mirroring twice in the same direction restores every
// position and angle unless something was held at 0.
void Mirror(TStageData& doc, int direction);

// Moves every selected light whose centre lies nearer than half its body's larger
// side to a line object (taken as unbounded) onto that line: vertically for lines
// nearer to horizontal, horizontally for lines at 45 degrees or steeper. Lines are
// taken in drawing order and a light may be moved by several of them. Only X1/Y1
// of the lights change; nothing is marked or drawn.
void SnapToLines(TStageData& doc);

enum TNudge : int {
  NudgeRight,      // "X+1"
  NudgeLeft,       // "X-1": not past x = 0
  NudgeDown,       // "Y+1"
  NudgeUp,         // "Y-1": not past y = 0
  NudgeClockwise,  // "角度+1": 359 turns to 0
  NudgeAnticlock,  // "角度-1": 0 turns to 359
};

// Moves or turns every selected object one step. An object at x = 0 (or y = 0)
// stays where it is for a step left (or up). Each object is erased before it moves;
// then the whole document is redrawn, `Moving` cleared everywhere and `Modified`
// set. An empty selection changes nothing.
void NudgeSelection(TStageData& doc, TNudge nudge);

// The first selected object is drawn above every other object of its kind: its
// `Order` becomes one more than the largest of its kind (its own included). The
// objects are sorted into drawing order. An empty selection changes nothing.
void BringToFront(TStageData& doc);

// The first selected object is drawn below every other object: every object's
// `Order` grows by one, then that object's becomes 0. The objects are sorted into
// drawing order. An empty selection changes nothing.
void SendToBack(TStageData& doc);

}  // namespace lumaplot
