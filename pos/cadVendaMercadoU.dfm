// The point of sale: the header, the item panel, the item list and totals, the status panels,
// the timers, the receipt buffers and the picture buttons of the left panel.
object Panel2: TPanel
  Color = $00F0F0F0
  Left = 0
  Top = 0
  Width = 1024
  Height = 70
  object Label1: TLabel
    Caption = 'Comanda'
    Left = 8
    Top = 4
    Width = 150
    Height = 18
  end
  object suiDBEdit1: TDBEdit
    DataSource = dsVendamercado
    DataField = 'NOTA_MESA'
    Left = 8
    Top = 24
    Width = 120
    Height = 34
  end
  object Label4: TLabel
    Caption = 'Mesa'
    Left = 136
    Top = 4
    Width = 60
    Height = 18
  end
  object suiDBEdit9: TDBEdit
    DataSource = dsVendamercado
    DataField = 'NOTA_MESACOMANDA'
    Left = 136
    Top = 24
    Width = 80
    Height = 34
  end
  object Label41: TLabel
    Caption = 'Vendedor'
    Left = 230
    Top = 4
    Width = 80
    Height = 18
  end
  object suiEdit2: TEdit
    CharCase = ecUpperCase
    Enabled = False
    Left = 230
    Top = 24
    Width = 80
    Height = 34
  end
  object Label42: TLabel
    Visible = False
    Left = 316
    Top = 30
    Width = 160
    Height = 18
  end
  object suiCheckBox5: TCheckBox
    Caption = 'Fixar'
    Visible = False
    Left = 230
    Top = 58
    Width = 80
    Height = 12
  end
  object CheckBoxConferirMesas: TCheckBox
    Caption = 'Conferir Mesas'
    Left = 480
    Top = 4
    Width = 130
    Height = 18
  end
  object suiDBEdit3: TDBEdit
    DataSource = dsVendamercado
    DataField = 'NOTA_IDENTIFICACAO'
    Left = 480
    Top = 24
    Width = 300
    Height = 34
  end
  object DBRadioGroup1: TDBRadioGroup
    Items.Strings = (
      'Entrega'
      'Balcão'
      'Ifood'
      'Mesa')
    Values.Strings = (
      'S'
      'B'
      'I'
      'N')
    Columns = 4
    DataSource = dsVendamercado
    DataField = 'VENDA_ENTREGAR'
    Left = 790
    Top = 4
    Width = 230
    Height = 56
  end
end
object Panel27: TPanel
  Caption = ''
  Visible = False
  Left = 0
  Top = 70
  Width = 620
  Height = 200
end
object Panel14: TPanel
  Color = $00F0F0F0
  Left = 0
  Top = 500
  Width = 620
  Height = 240
  object Label2: TLabel
    Caption = 'Produto'
    Left = 136
    Top = 4
    Width = 120
    Height = 18
  end
  object suiEdit1: TEdit
    MaxLength = 30
    CharCase = ecUpperCase
    Font.Size = 18
    Left = 136
    Top = 24
    Width = 300
    Height = 40
  end
  object FlatButton18: TSpeedButton
    Color = clLime
    Left = 440
    Top = 24
    Width = 40
    Height = 40
  end
  object Label3: TLabel
    Caption = 'Qtde'
    Left = 8
    Top = 4
    Width = 120
    Height = 18
  end
  object suiDBEdit2: TEdit
    Font.Size = 18
    Text = '1'
    Left = 8
    Top = 24
    Width = 120
    Height = 40
  end
  object FlatButton20: TSpeedButton
    Caption = '-1'
    Left = 8
    Top = 68
    Width = 58
    Height = 30
  end
  object FlatButton21: TSpeedButton
    Caption = '+1'
    Left = 70
    Top = 68
    Width = 58
    Height = 30
  end
  object lblStatus: TLabel
    Caption = 'Lendo peso...'
    Visible = False
    Left = 136
    Top = 68
    Width = 300
    Height = 22
  end
  object Label45: TLabel
    Left = 136
    Top = 100
    Width = 470
    Height = 22
  end
  object Label44: TLabel
    Left = 136
    Top = 124
    Width = 300
    Height = 22
  end
  object Label5: TLabel
    Left = 136
    Top = 148
    Width = 300
    Height = 22
  end
  object suiButton13: TButton
    Caption = '&Produtos'
    Left = 490
    Top = 24
    Width = 120
    Height = 40
  end
  object FlatButton1: TSpeedButton
    Caption = '+Crédito Cli.'
    Left = 490
    Top = 70
    Width = 120
    Height = 30
  end
  object suiButton2: TButton
    Caption = '&Transf'
    Left = 490
    Top = 104
    Width = 120
    Height = 30
  end
  object FlatButton19: TSpeedButton
    Caption = 'Ocupada/Desocupada'
    Left = 490
    Top = 138
    Width = 120
    Height = 30
  end
  object suiCheckBox2: TCheckBox
    Caption = 'Devolução'
    Left = 8
    Top = 104
    Width = 120
    Height = 20
  end
  object suiCheckBox4: TCheckBox
    Caption = 'À Vista'
    Left = 8
    Top = 126
    Width = 120
    Height = 20
  end
  object suiCheckBox1: TCheckBox
    Caption = 'Data'
    Left = 8
    Top = 148
    Width = 60
    Height = 20
  end
  object FlatEdit1: TEdit
    Left = 70
    Top = 146
    Width = 60
    Height = 24
  end
  object DBImage1: TImage
    Visible = False
    Left = 8
    Top = 176
    Width = 120
    Height = 60
  end
  object Image2: TImage
    Left = 8
    Top = 176
    Width = 120
    Height = 60
  end
end
object Panel6: TPanel
  Caption = 'CAIXA ABERTO'
  Color = clWhite
  Font.Size = 18
  Left = 0
  Top = 450
  Width = 620
  Height = 48
end
object RichEdit1: TPosItemList
  Left = 620
  Top = 70
  Width = 404
  Height = 560
end
object suiProgressBar1: TProgressBar
  Visible = False
  Left = 620
  Top = 630
  Width = 404
  Height = 10
end
object Label17: TLabel
  Left = 620
  Top = 640
  Width = 200
  Height = 18
end
object label22: TLabel
  Caption = '0,00'
  Font.Size = 24
  Left = 820
  Top = 650
  Width = 200
  Height = 40
end
object Label33: TLabel
  Caption = '0,00'
  Left = 820
  Top = 694
  Width = 200
  Height = 24
end
object Label7: TLabel
  Left = 620
  Top = 694
  Width = 200
  Height = 24
end
object Label20: TLabel
  Left = 8
  Top = 140
  Width = 300
  Height = 20
end
object Label16: TLabel
  Left = 8
  Top = 162
  Width = 300
  Height = 20
end
object Label9: TLabel
  Visible = False
  Left = 320
  Top = 140
  Width = 290
  Height = 20
end
object Panel36: TPanel
  Caption = 'SOLICITAR RETIRADA DO CAIXA'
  Font.Color = clRed
  Font.Size = 20
  Visible = False
  Left = 8
  Top = 190
  Width = 600
  Height = 60
end
object Panel37: TPanel
  Caption = 'INICIALIZANDO'
  Visible = False
  Left = 8
  Top = 260
  Width = 600
  Height = 40
end
object Panel42: TPanel
  Left = 8
  Top = 310
  Width = 600
  Height = 24
  object Label8: TLabel
    Left = 4
    Top = 2
    Width = 590
    Height = 20
  end
end
object Timer1: TTimer
  Interval = 350
  Enabled = False
end
object Timer7: TTimer
  Interval = 1
  Enabled = False
end
object parafrente: TTimer
  Interval = 100
  Enabled = False
end
object RichEdit2: TRichEdit
  Visible = False
end
object RichEdit3: TRichEdit
  Visible = False
end
object Panel22: TPanel
  Visible = False
  Left = 620
  Top = 596
  Width = 404
  Height = 32
  object Label35: TLabel
    Font.Size = 14
    Visible = False
    Left = 4
    Top = 4
    Width = 396
    Height = 24
  end
end
object Image1: TImage
  Visible = False
  Left = 780
  Top = 650
  Width = 36
  Height = 36
end
object FlatButton4: TSpeedButton
  Caption = 'F4'
  Left = 8
  Top = 340
  Width = 52
  Height = 44
end
object FlatButton5: TSpeedButton
  Caption = 'F5'
  Left = 64
  Top = 340
  Width = 52
  Height = 44
end
object FlatButton6: TSpeedButton
  Caption = 'F6'
  Left = 120
  Top = 340
  Width = 52
  Height = 44
end
object FlatButton7: TSpeedButton
  Caption = 'F7'
  Left = 176
  Top = 340
  Width = 52
  Height = 44
end
object FlatButton10: TSpeedButton
  Caption = 'F10'
  Left = 232
  Top = 340
  Width = 52
  Height = 44
end
object FlatButton17: TSpeedButton
  Left = 288
  Top = 340
  Width = 52
  Height = 44
end
object FlatButton23: TSpeedButton
  Left = 8
  Top = 388
  Width = 52
  Height = 44
end
object FlatButton8: TSpeedButton
  Enabled = False
  Left = 64
  Top = 388
  Width = 52
  Height = 44
end
object FlatButton3: TSpeedButton
  Caption = 'Cliente'
  Left = 120
  Top = 388
  Width = 52
  Height = 44
end
object FlatButton2Digital: TSpeedButton
  Caption = 'Digital'
  Left = 176
  Top = 388
  Width = 52
  Height = 44
end
object FlatButton9: TSpeedButton
  Left = 232
  Top = 388
  Width = 52
  Height = 44
end
object FlatButton13: TSpeedButton
  Caption = 'F'
  Left = 344
  Top = 340
  Width = 52
  Height = 44
end
object FlatButton11: TSpeedButton
  Caption = 'G'
  Left = 400
  Top = 340
  Width = 52
  Height = 44
end
object FlatButton15: TSpeedButton
  Caption = 'M'
  Left = 456
  Top = 340
  Width = 52
  Height = 44
end
object FlatButton25: TSpeedButton
  Caption = 'M'
  Visible = False
end
object FlatButton16: TSpeedButton
  Caption = 'S'
  Left = 512
  Top = 340
  Width = 52
  Height = 44
end
object FlatButton36: TSpeedButton
  Caption = 'D'
  Left = 568
  Top = 340
  Width = 52
  Height = 44
end
object FlatButton12: TSpeedButton
  Caption = 'C'
  Left = 344
  Top = 388
  Width = 52
  Height = 44
end
object FlatButton14: TSpeedButton
  Caption = 'I'
  Left = 400
  Top = 388
  Width = 52
  Height = 44
end
object FlatButton37: TSpeedButton
  Caption = 'U'
  Left = 456
  Top = 388
  Width = 52
  Height = 44
end
object FlatButton24: TSpeedButton
  Caption = 'Z'
  Left = 512
  Top = 388
  Width = 52
  Height = 44
end
