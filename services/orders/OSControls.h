#pragma once
// The controls the order editor and the closing screen lay out the same way: a caption above its
// box, a box of the given width 18 pixels lower, a list, a memo, a button.

#include <QString>

class QWidget;
class TButton;
class TComboBox;
class TDBGrid;
class TDataSource;
class TEdit;
class TLabel;
class TMemo;
class TPageControl;
class TTabSheet;

namespace OSControls {

TLabel* Label(QWidget* parent, const QString& caption, int x, int y, int w);
TEdit* Edit(QWidget* parent, const char* name, int x, int y, int w);        // at y + 18
TComboBox* List(QWidget* parent, const char* name, int x, int y, int w);    // at y + 18, a drop-down list
TMemo* Memo(QWidget* parent, const char* name, int x, int y, int w, int h); // at y
TButton* Button(QWidget* parent, const char* name, const QString& caption, int x, int y, int w);
TTabSheet* Page(TPageControl* pages, const QString& caption);
// A read-only grid of whole rows over the source.
TDBGrid* Grid(QWidget* parent, const char* name, TDataSource* source, int x, int y, int w, int h);

} // namespace OSControls
