// The header's "Novo" of the department, beside its code.
object suiButton19: TButton
  Caption = 'Novo'
  // Its caption whole, clear of the model list.
  Left = 272
  Top = 62
  Width = 38
  Height = 22
  OnClick = suiButton19Click
end
