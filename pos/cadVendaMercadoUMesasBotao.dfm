// One button of the point of sale's tables panel, made once per table.
object TSpeedButton
  Font.Name = 'Tahoma'
  Font.Size = 12
  Font.Style = [fsBold]
  Cursor = crHandPoint
  ShowHint = False
  TabStop = True
  Width = 50
  Height = 50
end
