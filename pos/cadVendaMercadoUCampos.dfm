// The point of sale's header and delivery fields: the seller's frame and list, the delivery panel's
// fields and lookup, the customer's limit.
// The table field's blue text, focused or not.
inherited suiDBEdit1: TDBEdit
  Font.Color = 13986304
end
inherited Panel2: TPanel
  object Shape27: TShape
    Visible = False
    Left = 312
    Top = 26
    Width = 164
    Height = 24
  end
end
object suiDBGrid1: TDBGrid
  Visible = False
  Left = 230
  Top = 70
  Width = 320
  Height = 200
end
inherited Panel27: TPanel
  object TLabel
    Caption = 'Data/Hr. Pedido:'
    Left = 8
    Top = 4
    Width = 110
    Height = 16
  end
  object suiDBEdit8: TEdit
    Left = 8
    Top = 20
    Width = 130
    Height = 24
  end
  object TLabel
    Caption = 'Fone:'
    Left = 146
    Top = 4
    Width = 60
    Height = 16
  end
  object suiDBEdit6: TEdit
    MaxLength = 14
    Left = 146
    Top = 20
    Width = 130
    Height = 24
  end
  object FlatButton22: TSpeedButton
    Caption = 'F2'
    Left = 280
    Top = 20
    Width = 34
    Height = 24
  end
  object FlatButton26: TSpeedButton
    Caption = 'Vendas'
    Visible = False
    Left = 318
    Top = 20
    Width = 60
    Height = 24
  end
  object TLabel
    Caption = '&Local de Entrega:'
    Left = 8
    Top = 48
    Width = 150
    Height = 16
  end
  object suiDBEdit4: TDBEdit
    DataSource = dsVendamercado
    DataField = 'VENDA_ENTREGAR_LOCAL'
    Left = 8
    Top = 64
    Width = 420
    Height = 24
  end
  object TLabel
    Caption = 'Bairro:'
    Left = 436
    Top = 48
    Width = 60
    Height = 16
  end
  object editBairro: TEdit
    CharCase = ecUpperCase
    Left = 436
    Top = 64
    Width = 140
    Height = 24
  end
  object FlatButton2: TSpeedButton
    Caption = 'NOVO'
    Left = 578
    Top = 64
    Width = 40
    Height = 24
  end
  object TLabel
    Caption = 'Forma de Pgto:'
    Left = 8
    Top = 92
    Width = 110
    Height = 16
  end
  object suiDBComboBox10: TDBComboBox
    Items.Strings = (
      'DINHEIRO'
      'CARTÃO'
      'CHEQUE'
      'À PRAZO'
      'PERMUTA'
      'GRÁTIS')
    DataSource = dsVendamercado
    DataField = 'NOTA_FORMAPGTO_ENTREGA'
    Left = 8
    Top = 108
    Width = 130
    Height = 24
  end
  object TLabel
    Caption = 'Troco p/:'
    Left = 146
    Top = 92
    Width = 80
    Height = 16
  end
  object suiDBEdit10: TDBEdit
    DataSource = dsVendamercado
    DataField = 'NOTA_TROCOPARA'
    Left = 146
    Top = 108
    Width = 90
    Height = 24
  end
  object TLabel
    Caption = 'Descrição Pgto:'
    Left = 244
    Top = 92
    Width = 120
    Height = 16
  end
  object suiDBEdit5: TDBEdit
    DataSource = dsVendamercado
    DataField = 'VENDA_ENTREGAR_PARA'
    Left = 244
    Top = 108
    Width = 184
    Height = 24
  end
  object TLabel
    Caption = 'Observações:'
    Left = 8
    Top = 136
    Width = 110
    Height = 16
  end
  object suiDBEdit7: TDBEdit
    DataSource = dsVendamercado
    DataField = 'VENDA_ENTREGAR_OBS'
    Left = 8
    Top = 152
    Width = 420
    Height = 24
  end
  object gridPesq: TDBGrid
    Visible = False
    Left = 436
    Top = 90
    Width = 180
    Height = 106
  end
end
inherited Panel14: TPanel
  object Label19: TLabel
    Left = 136
    Top = 210
    Width = 300
    Height = 20
  end
end
