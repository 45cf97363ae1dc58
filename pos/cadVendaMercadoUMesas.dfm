// The point of sale's tables panel at the right edge, the drink notice, the delivery panel's second
// form of payment and deliverer, and the touch stations' hidden button.
object Panel38: TPanel
  Visible = False
  Left = 794
  Top = 70
  Width = 230
  Height = 560
  object suiButton1: TButton
    Caption = 'Atualizar'
    Left = 6
    Top = 4
    Width = 100
    Height = 26
  end
  object ScrollBox1: TScrollBox
    Left = 0
    Top = 34
    Width = 230
    Height = 526
  end
end
object Image4: TImage
  Left = 794
  Top = 640
  Width = 120
  Height = 60
end
inherited Panel14: TPanel
  object DBCheckBox1: TDBCheckBox
    Caption = 'Avisar que tem bebida'
    ValueChecked = 'S'
    ValueUnchecked = 'N'
    DataSource = dsVendamercado
    DataField = 'VENDA_BEBIDA'
    Left = 136
    Top = 182
    Width = 200
    Height = 20
  end
end
inherited Panel27: TPanel
  object TLabel
    Caption = 'Forma Pgto 2:'
    Left = 436
    Top = 92
    Width = 90
    Height = 16
  end
  object suiDBComboBox1: TDBComboBox
    Items.Strings = (
      'DINHEIRO'
      'CARTÃO'
      'CHEQUE'
      'À PRAZO'
      'PERMUTA'
      'GRÁTIS')
    DataSource = dsVendamercado
    DataField = 'NOTA_FORMAPGTO_ENTREGA2'
    Left = 436
    Top = 108
    Width = 90
    Height = 24
  end
  object TLabel
    Caption = 'Vlr.Forma2:'
    Left = 530
    Top = 92
    Width = 86
    Height = 16
  end
  object suiDBEdit11: TDBEdit
    DataSource = dsVendamercado
    DataField = 'NOTA_TROCOPARA2'
    Left = 530
    Top = 108
    Width = 86
    Height = 24
  end
  object TLabel
    Caption = 'Entregador'
    Left = 436
    Top = 136
    Width = 100
    Height = 16
  end
  object suiDBComboBox2: TComboBox
    Style = csDropDownList
    Hint = 'vazio'
    Left = 436
    Top = 152
    Width = 180
    Height = 24
  end
  object suiDBComboBox3: TComboBox
    Visible = False
  end
end
object FlatButton27: TSpeedButton
  Visible = False
end
