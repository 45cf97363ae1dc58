// A header panel with a bound edit, an unnamed label and a list; then the pages.
object pnlCabecalho: TPanel
  Left = 0
  Top = 24
  Width = 400
  Height = 150
  object Label1: TLabel
    Caption = 'Nº Venda*'
    Left = 6
    Top = 4
    Width = 110
    Height = 16
  end
  object DBEdit1: TDBEdit
    DataSource = dsClientes
    DataField = 'NF'
    CharCase = ecUpperCase
    MaxLength = 3
    Enabled = False
    Left = 6
    Top = 20
    Width = 90
    Height = 22
  end
  object TLabel
    Caption = 'sem nome'
    Left = 102
    Top = 4
    Width = 80
    Height = 16
  end
  object edtModelo: TDBComboBox
    Style = csDropDownList
    Items.Strings = (
      'um'
      'dois')
    DataSource = dsClientes
    DataField = 'NOTA_MODELO'
    Left = 102
    Top = 20
    Width = 160
    Height = 22
  end
end
object pgcDados: TPageControl
  ActivePage = tsSegunda
  Left = 0
  Top = 176
  Width = 400
  Height = 200
  object tsPrimeira: TTabSheet
    Caption = 'Primeira'
  end
  object tsSegunda: TTabSheet
    Caption = 'Segunda'
    object btnGravar: TButton
      Caption = '&Gravar'
      Left = 8
      Top = 8
      Width = 90
      Height = 26
    end
  end
end
object tmrFechar: TTimer
  Interval = 200
  Enabled = False
end
