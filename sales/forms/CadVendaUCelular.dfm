// The document screen's tab "Celular": the phone of a service order.
object TLabel
  Caption = 'Modelo'
  Left = 8
  Top = 8
  Width = 300
  Height = 16
end
object edtCelularCor: TDBEdit
  DataSource = dsClientes
  DataField = 'CELULAR_COR'
  Left = 316
  Top = 24
  Width = 120
  Height = 22
end
object TLabel
  Caption = 'Cor'
  Left = 316
  Top = 8
  Width = 70
  Height = 16
end
object edtCelularFabricante: TDBEdit
  DataSource = dsClientes
  DataField = 'CELULAR_FABRICANTE'
  Left = 442
  Top = 24
  Width = 180
  Height = 22
end
object TLabel
  Caption = 'Fabricante'
  Left = 442
  Top = 8
  Width = 70
  Height = 16
end
object edtCelularImei: TDBEdit
  DataSource = dsClientes
  DataField = 'CELULAR_IMEI'
  Left = 628
  Top = 24
  Width = 180
  Height = 22
end
object TLabel
  Caption = 'IMEI'
  Left = 628
  Top = 8
  Width = 70
  Height = 16
end
object edtCelularAcessorios: TDBEdit
  DataSource = dsClientes
  DataField = 'CELULAR_ACESSORIOS'
  Left = 8
  Top = 68
  Width = 800
  Height = 22
end
object TLabel
  Caption = 'Acessórios'
  Left = 8
  Top = 52
  Width = 70
  Height = 16
end
object suiDBMemo5: TDBMemo
  DataSource = dsClientes
  DataField = 'CELULAR_DEFEITO'
  Left = 8
  Top = 112
  Width = 400
  Height = 120
end
object TLabel
  Caption = 'Defeito'
  Left = 8
  Top = 96
  Width = 70
  Height = 16
end
object suiDBMemo6: TDBMemo
  DataSource = dsClientes
  DataField = 'CELULAR_COMPLEMENTARES'
  Left = 412
  Top = 112
  Width = 400
  Height = 120
end
object TLabel
  Caption = 'Complementares'
  Left = 412
  Top = 96
  Width = 120
  Height = 16
end
