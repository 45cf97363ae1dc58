// The document screen's tab "Veículo": the vehicle of a service order and the vehicles of the customer.
object TLabel
  Caption = 'Veículo'
  Left = 8
  Top = 8
  Width = 300
  Height = 16
end
object suiDBEdit53: TDBEdit
  DataSource = dsClientes
  DataField = 'PLACA'
  Left = 316
  Top = 24
  Width = 90
  Height = 22
end
object TLabel
  Caption = 'Placa'
  Left = 316
  Top = 8
  Width = 70
  Height = 16
end
object edtAno: TDBEdit
  DataSource = dsClientes
  DataField = 'ANO'
  Left = 412
  Top = 24
  Width = 60
  Height = 22
end
object TLabel
  Caption = 'Ano'
  Left = 412
  Top = 8
  Width = 70
  Height = 16
end
object edtCor: TDBEdit
  DataSource = dsClientes
  DataField = 'COR'
  Left = 478
  Top = 24
  Width = 100
  Height = 22
end
object TLabel
  Caption = 'Cor'
  Left = 478
  Top = 8
  Width = 70
  Height = 16
end
object edtKm: TDBEdit
  DataSource = dsClientes
  DataField = 'KM'
  Left = 584
  Top = 24
  Width = 80
  Height = 22
end
object TLabel
  Caption = 'KM'
  Left = 584
  Top = 8
  Width = 70
  Height = 16
end
object edtChassis: TDBEdit
  DataSource = dsClientes
  DataField = 'CHASSIS'
  Left = 670
  Top = 24
  Width = 180
  Height = 22
end
object TLabel
  Caption = 'Chassis'
  Left = 670
  Top = 8
  Width = 70
  Height = 16
end
object edtOutras: TDBEdit
  DataSource = dsClientes
  DataField = 'OUTRAS'
  Left = 8
  Top = 68
  Width = 842
  Height = 22
end
object TLabel
  Caption = 'Outras'
  Left = 8
  Top = 52
  Width = 70
  Height = 16
end
object suiDBMemo3: TDBMemo
  DataSource = dsClientes
  DataField = 'DEFEITO'
  Left = 8
  Top = 112
  Width = 420
  Height = 120
end
object TLabel
  Caption = 'Defeito'
  Left = 8
  Top = 96
  Width = 70
  Height = 16
end
object suiDBMemo4: TDBMemo
  DataSource = dsClientes
  DataField = 'ACESSORIOS'
  Left = 432
  Top = 112
  Width = 420
  Height = 120
end
object TLabel
  Caption = 'Acessórios'
  Left = 432
  Top = 96
  Width = 70
  Height = 16
end
object suiDBGrid9: TDBGrid
  ReadOnly = True
  DataSource = dsVeiculos
  Columns = <
    item
      FieldName = 'VEICULO'
      Title.Caption = 'VEICULO'
      Width = 120
    end
    item
      FieldName = 'PLACA'
      Title.Caption = 'PLACA'
      Width = 120
    end
    item
      FieldName = 'ANO'
      Title.Caption = 'ANO'
      Width = 120
    end
    item
      FieldName = 'COR'
      Title.Caption = 'COR'
      Width = 120
    end>
  Visible = False
  Left = 8
  Top = 48
  Width = 560
  Height = 160
  OnDblClick = suiDBGrid9DblClick
  OnKeyDown = suiDBGrid9KeyDown
end
