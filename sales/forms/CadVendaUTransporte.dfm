// The page "Dados de Transporte": the transporter, the vehicle and the volumes.
// The vehicle's states are added by the form, which binds their list once they are in.
object TLabel
  Caption = 'Modalidade Frete*'
  Left = 8
  Top = 6
  Width = 200
  Height = 16
end
object TLabel
  Caption = 'Transportadora'
  Left = 8
  Top = 52
  Width = 200
  Height = 16
end
object cbTransportadora: TDBLookupComboBox
  DataSource = dsClientes
  DataField = 'COD_TRANSPORTADORA'
  ListSource = dsTransportadoras
  KeyField = 'COD_CLIENTE'
  ListField = 'NOME_RAZAO'
  Left = 8
  Top = 70
  Width = 400
  Height = 22
end
object btnNovaTransportadora: TButton
  Caption = '&Novo'
  Left = 412
  Top = 69
  Width = 60
  Height = 24
end
object TLabel
  Caption = 'Placa'
  Left = 8
  Top = 98
  Width = 200
  Height = 16
end
object edtVeicPlaca: TDBEdit
  DataSource = dsClientes
  DataField = 'VEIC_PLACA'
  MaxLength = 7
  CharCase = ecUpperCase
  Left = 8
  Top = 116
  Width = 90
  Height = 22
end
object TLabel
  Caption = 'ANTT'
  Left = 104
  Top = 98
  Width = 200
  Height = 16
end
object edtVeicAntt: TDBEdit
  DataSource = dsClientes
  DataField = 'VEIC_ANTT'
  MaxLength = 20
  Left = 104
  Top = 116
  Width = 160
  Height = 22
end
object TLabel
  Caption = 'UF'
  Left = 270
  Top = 98
  Width = 200
  Height = 16
end
object cbVeicUf: TDBComboBox
  Style = csDropDownList
  // Bound once its states are in: the list shows the column's value, not its first state.
  Items.Strings = (
    'AC'
    'AL'
    'AP'
    'AM'
    'BA'
    'CE'
    'DF'
    'ES'
    'GO'
    'MA'
    'MT'
    'MS'
    'MG'
    'PA'
    'PB'
    'PR'
    'PE'
    'PI'
    'RJ'
    'RN'
    'RS'
    'RO'
    'RR'
    'SC'
    'SP'
    'SE'
    'TO'
  )
  DataSource = dsClientes
  DataField = 'VEIC_UF'
  Left = 270
  Top = 116
  Width = 60
  Height = 22
end
object TLabel
  Caption = 'Volumes'
  Left = 8
  Top = 146
  Width = 200
  Height = 16
end
object TLabel
  Caption = 'Quantidade'
  Left = 8
  Top = 164
  Width = 200
  Height = 16
end
object edtVolumeQtde: TDBEdit
  DataSource = dsClientes
  DataField = 'VOLUME_QTDE'
  Left = 8
  Top = 182
  Width = 80
  Height = 22
end
object TLabel
  Caption = 'Espécie'
  Left = 94
  Top = 164
  Width = 200
  Height = 16
end
object edtVolumeEspecie: TDBEdit
  DataSource = dsClientes
  DataField = 'VOLUME_ESPECIE'
  MaxLength = 60
  Left = 94
  Top = 182
  Width = 150
  Height = 22
end
object TLabel
  Caption = 'Marca'
  Left = 250
  Top = 164
  Width = 200
  Height = 16
end
object edtVolumeMarca: TDBEdit
  DataSource = dsClientes
  DataField = 'VOLUME_MARCA'
  MaxLength = 60
  Left = 250
  Top = 182
  Width = 150
  Height = 22
end
object TLabel
  Caption = 'Numeração'
  Left = 406
  Top = 164
  Width = 200
  Height = 16
end
object edtVolumeNumeracao: TDBEdit
  DataSource = dsClientes
  DataField = 'VOLUME_NUMERACAO'
  MaxLength = 60
  Left = 406
  Top = 182
  Width = 150
  Height = 22
end
object TLabel
  Caption = 'Peso Líquido'
  Left = 562
  Top = 164
  Width = 200
  Height = 16
end
object edtVolumePesoLiquido: TDBEdit
  DataSource = dsClientes
  DataField = 'VOLUME_PESOLIQUIDO'
  Left = 562
  Top = 182
  Width = 100
  Height = 22
end
object TLabel
  Caption = 'Peso Bruto'
  Left = 668
  Top = 164
  Width = 200
  Height = 16
end
object edtVolumePesoBruto: TDBEdit
  DataSource = dsClientes
  DataField = 'VOLUME_PESOBRUTO'
  Left = 668
  Top = 182
  Width = 100
  Height = 22
end
