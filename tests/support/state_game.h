// The game the saved-state tests share: one of each kind that saving treats
// apart. A screen (integer X), an image, a text and a shape (rX instead of
// X), a NotSave shape with a child, an animation whose key holds an image,
// an image list and three images to put in it.
#pragma once

#include <string>

namespace oxa::testing {

// The game in text form; `root_extra` and `screen_extra` are property lines
// added to the root and to the screen (file names, hooks).
inline std::string StateGame(const std::string& root_extra = "",
                             const std::string& screen_extra = "") {
  return R"(TOxaDB {
  InitScreen = 1
)" + root_extra +
         R"(  TOxaScreen {
    Key = 1
    Id = "MAIN"
    X = 5
)" + screen_extra +
         R"(    TOxaImage {
      Key = 2
      Id = "PIC"
      rX = 10.25
      rY = 3.5
    }
    TOxaText {
      Key = 3
      Id = "TXT"
      Text = "hello"
      TextId = "Menu.Start"
    }
    TOxaShape {
      Key = 4
      NotSave = true
      TOxaShape {
        Key = 5
        rX = 7.0
      }
    }
    TOxaAnim {
      Key = 6
      TOxaAnKey {
        Key = 7
        TOxaImage {
          Key = 8
        }
      }
    }
    TOxaImList {
      Key = 9
      Id = "LIST"
      RowCount = 1
      ColCount = 1
      SizeX = 50
      SizeY = 50
    }
    TOxaImage {
      Key = 10
      Id = "A"
    }
    TOxaImage {
      Key = 11
      Id = "B"
    }
    TOxaImage {
      Key = 12
      Id = "C"
    }
  }
}
)";
}

}  // namespace oxa::testing
