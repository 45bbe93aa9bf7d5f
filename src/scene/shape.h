// TOxaShape: a filled rectangle, used as a click area or a cropping
// viewport; TOxaImList: a grid of item images.
#pragma once

#include <vector>

#include "scene/element.h"

namespace oxa {

class TOxaImage;

class TOxaShape : public TOxaElement {
 public:
  explicit TOxaShape(TOxaElement* parent);
  const TOxaClass& Class() const override;
  void SetSizeX(int v) override { size_x = v; }
  void SetSizeY(int v) override { size_y = v; }
  int GetSizeX() const override { return size_x; }
  int GetSizeY() const override { return size_y; }
  TOxaElement* HitTest(int layer, int x, int y, int margin, std::uint8_t threshold) override;
  void Render(int layer, Argb colour, double ox, double oy) override;

  DrawFx hx_draw_fx = kFxBlend;
  Argb colour = 0xFFFFFFFF;
  std::int32_t size_x = 100;
  std::int32_t size_y = 100;
  bool crop = false;

 private:
  // The closed rectangle X..X+SizeX, Y..Y+SizeY in the parent's coordinates.
  bool Contains(int x, int y) const;
};

class TOxaImList : public TOxaElement {
 public:
  struct Item {
    TOxaImage* image = nullptr;
    double zoom = 1.0;
  };

  explicit TOxaImList(TOxaElement* parent);
  const TOxaClass& Class() const override;
  void SetSizeX(int v) override;
  void SetSizeY(int v) override;
  int GetSizeX() const override { return size_x; }
  int GetSizeY() const override { return size_y; }
  TOxaElement* HitTest(int layer, int x, int y, int margin, std::uint8_t threshold) override;
  void Render(int layer, Argb colour, double ox, double oy) override;
  void Process() override;
  void MouseIn() override;
  void MouseOut() override;
  void MouseDown() override;
  void LoadResources() override;
  void ReloadResources() override;

  // Grid settings; each recomputes the cells.
  void SetRowCount(std::int32_t v);
  void SetColCount(std::int32_t v);
  void SetSpace(std::int32_t v);
  // Scrolls so that item `index` is on the first visible row, limited so
  // that the last page is as full as possible.
  void SetScrollPos(std::int32_t index);
  std::int32_t ScrollPos() const;

  bool GetValue(const std::string& name, Value& out, ElementNameMemo* memo = nullptr) override;
  bool SetValue(const std::string& name, const Value& value,
                ElementNameMemo* memo = nullptr) override;

  // Appends an item and scrolls to show it.
  void AddItem(TOxaImage* image);
  // Remove the first entry holding the image / whose image's Id equals
  // `id` exactly (case matters); later entries move up. The scroll
  // position is left as it is, not re-limited. False when none matched.
  bool RemoveItem(const TOxaImage* image);
  bool RemoveItemById(const std::string& id);
  const std::vector<Item>& Items() const { return items_; }
  int SelectedIndex() const { return selected_; }
  // The image under the mouse, or null.
  TOxaImage* Selected() const;
  // "ELEMENTS": every item's Key followed by ";".
  std::string ElementsText() const;
  // Empties the list and adds the images whose keys the text lists.
  void SetElementsText(const std::string& value);

  std::int32_t row_count = 0;
  std::int32_t col_count = 0;
  std::int32_t space = 0;
  std::int32_t scroll_row = 0;
  std::int32_t size_x = 0;
  std::int32_t size_y = 0;
  std::int32_t el_width = 0;
  std::int32_t el_height = 0;
  double scale = 0;

 private:
  void ComputeCells();
  void Select(int index);
  void DrawItem(int index, int row, int col, double ox, double oy);
  bool ValidIndex(int index) const { return index >= 0 && index < static_cast<int>(items_.size()); }

  std::vector<Item> items_;
  int selected_ = -1;
};

}  // namespace oxa
