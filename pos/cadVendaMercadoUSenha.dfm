// The point of sale's service marks: the locks at the top right corner of the item panel (the cash
// register, then receivables), the service number's caption, and the timer of the focus after a
// sale is loaded.
inherited Panel14: TPanel
  object Panel43: TPanel
    Caption = ''
    Visible = False
    Left = 584
    Top = 2
    Width = 15
    Height = 15
    object Image3: TImage
      Left = 0
      Top = 0
      Width = 15
      Height = 15
    end
  end
  object Panel44: TPanel
    Caption = ''
    Visible = False
    Left = 602
    Top = 2
    Width = 15
    Height = 15
    object Image5: TImage
      Left = 0
      Top = 0
      Width = 15
      Height = 15
    end
  end
end
// Given after its bounds, the caption sizes the label to its text.
inherited Label9: TLabel
  Caption = 'Senha Atendimento: 000'
end
object Timer2: TTimer
  Interval = 500
  Enabled = False
end
