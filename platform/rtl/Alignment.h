#pragma once
// Horizontal alignment of a text: one type for the controls and the report engine, as the
// run-time library gives it to both.

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
