/*
 * Fills one row of a record board and works out where its parts go. Set measures the parts of a
 * named row, takes any excess width off the name, then places the parts from left to right around
 * x 0. The width it returns lets a caller find the widest row and pass that row to AlignBy on the
 * others. Set has to run first, as AlignBy relies on the separator flag it leaves.
 */
#include "race/UI_Race_WorldRecordRecordUILinker.h"

#include <algorithm>
#include <cmath>

#include "menus/UI_Shop.h"
#include "ui/ShowTool.h"

using namespace engine;

REGISTER_COMPONENT(UI_Race_WorldRecordRecordUILinker);

namespace {

void SetX(Component* c, float x) {
  if (!c) return;
  Vector3 p = c->transform()->localPosition();
  p.x = x;
  c->transform()->set_localPosition(p);
}

float LocalX(const Component* c) { return c ? c->transform()->localPosition().x : 0; }

// Sized to its text, on one line.
float FitText(UILabel* label, const std::string& text) {
  if (!label) return 0;
  // Undoes the fixed size that ClampName may have left from an earlier Set; otherwise the old
  // width would be measured again.
  label->set_overflowMethod(UILabelOverflow::ResizeFreely);
  label->set_text(text);
  label->ProcessText();
  return static_cast<float>(label->width());
}

}  // namespace

float UI_Race_WorldRecordRecordUILinker::Set(const LeaderboardHelper::Leaderboard::ShowData& data, float maxWidth) {
  _more = false;
  if (!data.userName.empty()) {
    ShowTool::Show(flag.get(), true);
    if (flag) flag->set_spriteName(data.country);
    _flagWidth = flag ? static_cast<float>(flag->width()) : 0;
    const Color classColor = UI_Shop::GetMotorbikeClassColor(data.class_);
    ShowTool::Show(classGuide.get(), true);
    if (classGuide) classGuide->set_color(classColor);
    if (class_) {
      class_->set_color(classColor);
      class_->set_text(data.class_);
    }
    _classGuideWidth = classGuide ? static_cast<float>(classGuide->width()) : 0;
    ShowTool::Show(userName.get(), true);
    _userNameWidth = FitText(userName.get(), data.userName);
    if (totalLapTime) totalLapTime->set_pivot(UIPivot::Left);
    _totalLapTimeWidth = FitText(totalLapTime.get(), data.totalLapTime);
    _width = _flagWidth + FLAG_SPACE + _classGuideWidth + CLASS_SPACE + _userNameWidth + USER_NAME_SPACE +
             _totalLapTimeWidth;
    if (_width > maxWidth) {
      // At most the whole name is taken off. With a limit of 400 and a name of 120, a row of 430
      // loses 30 and fits, while a row of 530 loses 120 and stays at 410.
      _overWidth = std::min(_userNameWidth, _width - maxWidth);
      _userNameWidth -= _overWidth;
      _width -= _overWidth;
      ClampName(static_cast<int>(_userNameWidth));
    }
  } else {
    ShowTool::Show(flag.get(), false);
    ShowTool::Show(classGuide.get(), false);
    ShowTool::Show(userName.get(), false);
    _flagWidth = _classGuideWidth = _userNameWidth = 0;
    if (data.totalLapTime == MORE_TEXT) {
      _more = true;
      // The separator is centred by its pivot at x 0, so the left-to-right placing below is
      // skipped for it.
      if (totalLapTime) totalLapTime->set_pivot(UIPivot::Center);
      SetX(totalLapTime.get(), 0);
    } else if (totalLapTime) {
      totalLapTime->set_pivot(UIPivot::Left);
    }
    _width = _totalLapTimeWidth = FitText(totalLapTime.get(), data.totalLapTime);
  }
  if (!_more) {
    // With a flag of 40, badge 30, name 100 and time 90 the row is 300 wide: the flag goes to
    // -150, the badge to -85, the name to -60 and the time to 60.
    _x = -_width / 2;
    SetX(flag.get(), _x);
    _x += _flagWidth + FLAG_SPACE;
    // The badge is placed by its middle, hence the half width.
    SetX(classGuide.get(), _x + _classGuideWidth / 2);
    _x += _classGuideWidth + CLASS_SPACE;
    SetX(userName.get(), _x);
    _x += _userNameWidth + USER_NAME_SPACE;
    SetX(totalLapTime.get(), _x);
  }
  return _width;
}

void UI_Race_WorldRecordRecordUILinker::ClampName(int width) {
  UILabel* label = userName.get();
  if (!label) return;
  const std::string full = label->text();
  std::string cut = full;
  // Characters come off whole (UTF-8 continuation bytes go with their lead byte).
  while (!cut.empty()) {
    label->set_text(cut + ELLIPSIS);
    label->ProcessText();
    // The cuts get shorter at each pass, so the first one that fits keeps the most of the name.
    if (label->width() <= width) break;
    size_t end = cut.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(cut[end]) & 0xC0) == 0x80) --end;
    cut.erase(end);
  }
  // The last text tried still held a character, so the bare ellipsis has to be set here.
  if (cut.empty()) label->set_text(ELLIPSIS);
  // Read while the label still sizes itself to its text, then put back after the mode and width
  // have changed.
  const int height = label->height();
  // A fixed size makes the label as wide as the layout has counted, even when the cut text is
  // narrower.
  label->set_overflowMethod(UILabelOverflow::ClampContent);
  label->set_width(width);
  label->set_height(height);
}

void UI_Race_WorldRecordRecordUILinker::AlignBy(const UI_Race_WorldRecordRecordUILinker* other) {
  // A separator row keeps its centred place.
  if (_more || !other) return;
  SetX(flag.get(), LocalX(other->flag.get()));
  SetX(classGuide.get(), LocalX(other->classGuide.get()));
  SetX(userName.get(), LocalX(other->userName.get()));
  SetX(totalLapTime.get(), LocalX(other->totalLapTime.get()));
}
