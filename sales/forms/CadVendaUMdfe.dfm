// The page "MDF-e" of the transport tab.
object TLabel
  Caption = 'Modelo'
  Left = 8
  Top = 6
  Width = 60
  Height = 16
end
object edtMdfeModelo: TDBEdit
  DataSource = dsMDFe
  DataField = 'MDFE_MODELO'
  Left = 8
  Top = 22
  Width = 50
  Height = 22
end
object TLabel
  Caption = 'Série'
  Left = 64
  Top = 6
  Width = 50
  Height = 16
end
object edtMdfeSerie: TDBEdit
  DataSource = dsMDFe
  DataField = 'MDFE_SERIE'
  ReadOnly = True
  Left = 64
  Top = 22
  Width = 50
  Height = 22
end
object TLabel
  Caption = 'Número'
  Left = 120
  Top = 6
  Width = 60
  Height = 16
end
object edtMdfeNumero: TDBEdit
  DataSource = dsMDFe
  DataField = 'MDFE_NUMERO'
  ReadOnly = True
  Left = 120
  Top = 22
  Width = 70
  Height = 22
end
object TLabel
  Caption = 'Chave'
  Left = 196
  Top = 6
  Width = 60
  Height = 16
end
object edtMdfeChaveDoc: TDBEdit
  DataSource = dsMDFe
  DataField = 'MDFE_CHAVE'
  ReadOnly = True
  Left = 196
  Top = 22
  Width = 330
  Height = 22
end
object TLabel
  Caption = 'CNPJ/CPF Contratante'
  Left = 532
  Top = 6
  Width = 150
  Height = 16
end
object edtMdfeContratante: TDBEdit
  DataSource = dsMDFe
  DataField = 'MDFE_CNPJ_CPF_CONTRATANTE'
  Left = 532
  Top = 22
  Width = 140
  Height = 22
end
object btnMdfeContratante: TButton
  Caption = '...'
  Left = 676
  Top = 22
  Width = 24
  Height = 24
end
object TLabel
  Caption = 'Munic. de Carga:'
  Left = 706
  Top = 6
  Width = 130
  Height = 16
end
object edtMdfeCarregamento: TEdit
  Left = 706
  Top = 22
  Width = 180
  Height = 22
end
object TLabel
  Caption = 'UF:'
  Left = 890
  Top = 6
  Width = 30
  Height = 16
end
object edtMdfeUfCarregamento: TEdit
  ReadOnly = True
  Left = 890
  Top = 22
  Width = 36
  Height = 22
end
object TLabel
  Caption = 'Munic. de Destino'
  Left = 8
  Top = 50
  Width = 130
  Height = 16
end
object TLabel
  Caption = 'UF'
  Left = 192
  Top = 50
  Width = 30
  Height = 16
end
object TLabel
  Caption = 'Chave NF-e/CT-e'
  Left = 226
  Top = 50
  Width = 130
  Height = 16
end
object edtMdfeDestino1: TEdit
  Left = 8
  Top = 66
  Width = 180
  Height = 22
end
object edtMdfeUfDestino1: TEdit
  ReadOnly = True
  Left = 192
  Top = 66
  Width = 30
  Height = 22
end
object edtMdfeChave1: TDBEdit
  DataSource = dsMDFe
  DataField = 'COD_CHAVE_DESTINO_1'
  Hint = 'Chave NF-e/CT-e - 01'
  Left = 226
  Top = 66
  Width = 230
  Height = 22
end
object btnMdfeChave1: TButton
  Caption = '...'
  Left = 458
  Top = 66
  Width = 24
  Height = 24
end
object edtMdfeDestino2: TEdit
  Left = 8
  Top = 90
  Width = 180
  Height = 22
end
object edtMdfeUfDestino2: TEdit
  ReadOnly = True
  Left = 192
  Top = 90
  Width = 30
  Height = 22
end
object edtMdfeChave2: TDBEdit
  DataSource = dsMDFe
  DataField = 'COD_CHAVE_DESTINO_2'
  Hint = 'Chave NF-e/CT-e - 02'
  Left = 226
  Top = 90
  Width = 230
  Height = 22
end
object btnMdfeChave2: TButton
  Caption = '...'
  Left = 458
  Top = 90
  Width = 24
  Height = 24
end
object edtMdfeDestino3: TEdit
  Left = 8
  Top = 114
  Width = 180
  Height = 22
end
object edtMdfeUfDestino3: TEdit
  ReadOnly = True
  Left = 192
  Top = 114
  Width = 30
  Height = 22
end
object edtMdfeChave3: TDBEdit
  DataSource = dsMDFe
  DataField = 'COD_CHAVE_DESTINO_3'
  Hint = 'Chave NF-e/CT-e - 03'
  Left = 226
  Top = 114
  Width = 230
  Height = 22
end
object btnMdfeChave3: TButton
  Caption = '...'
  Left = 458
  Top = 114
  Width = 24
  Height = 24
end
object edtMdfeDestino4: TEdit
  Left = 8
  Top = 138
  Width = 180
  Height = 22
end
object edtMdfeUfDestino4: TEdit
  ReadOnly = True
  Left = 192
  Top = 138
  Width = 30
  Height = 22
end
object edtMdfeChave4: TDBEdit
  DataSource = dsMDFe
  DataField = 'COD_CHAVE_DESTINO_4'
  Hint = 'Chave NF-e/CT-e - 04'
  Left = 226
  Top = 138
  Width = 230
  Height = 22
end
object btnMdfeChave4: TButton
  Caption = '...'
  Left = 458
  Top = 138
  Width = 24
  Height = 24
end
object edtMdfeDestino5: TEdit
  Left = 8
  Top = 162
  Width = 180
  Height = 22
end
object edtMdfeUfDestino5: TEdit
  ReadOnly = True
  Left = 192
  Top = 162
  Width = 30
  Height = 22
end
object edtMdfeChave5: TDBEdit
  DataSource = dsMDFe
  DataField = 'COD_CHAVE_DESTINO_5'
  Hint = 'Chave NF-e/CT-e - 05'
  Left = 226
  Top = 162
  Width = 230
  Height = 22
end
object btnMdfeChave5: TButton
  Caption = '...'
  Left = 458
  Top = 162
  Width = 24
  Height = 24
end
object TLabel
  Caption = 'Munic. de Destino'
  Left = 498
  Top = 50
  Width = 130
  Height = 16
end
object TLabel
  Caption = 'UF'
  Left = 682
  Top = 50
  Width = 30
  Height = 16
end
object TLabel
  Caption = 'Chave NF-e/CT-e'
  Left = 716
  Top = 50
  Width = 130
  Height = 16
end
object edtMdfeDestino6: TEdit
  Left = 498
  Top = 66
  Width = 180
  Height = 22
end
object edtMdfeUfDestino6: TEdit
  ReadOnly = True
  Left = 682
  Top = 66
  Width = 30
  Height = 22
end
object edtMdfeChave6: TDBEdit
  DataSource = dsMDFe
  DataField = 'COD_CHAVE_DESTINO_6'
  Hint = 'Chave NF-e/CT-e - 06'
  Left = 716
  Top = 66
  Width = 230
  Height = 22
end
object btnMdfeChave6: TButton
  Caption = '...'
  Left = 948
  Top = 66
  Width = 24
  Height = 24
end
object edtMdfeDestino7: TEdit
  Left = 498
  Top = 90
  Width = 180
  Height = 22
end
object edtMdfeUfDestino7: TEdit
  ReadOnly = True
  Left = 682
  Top = 90
  Width = 30
  Height = 22
end
object edtMdfeChave7: TDBEdit
  DataSource = dsMDFe
  DataField = 'COD_CHAVE_DESTINO_7'
  Hint = 'Chave NF-e/CT-e - 07'
  Left = 716
  Top = 90
  Width = 230
  Height = 22
end
object btnMdfeChave7: TButton
  Caption = '...'
  Left = 948
  Top = 90
  Width = 24
  Height = 24
end
object edtMdfeDestino8: TEdit
  Left = 498
  Top = 114
  Width = 180
  Height = 22
end
object edtMdfeUfDestino8: TEdit
  ReadOnly = True
  Left = 682
  Top = 114
  Width = 30
  Height = 22
end
object edtMdfeChave8: TDBEdit
  DataSource = dsMDFe
  DataField = 'COD_CHAVE_DESTINO_8'
  Hint = 'Chave NF-e/CT-e - 08'
  Left = 716
  Top = 114
  Width = 230
  Height = 22
end
object btnMdfeChave8: TButton
  Caption = '...'
  Left = 948
  Top = 114
  Width = 24
  Height = 24
end
object edtMdfeDestino9: TEdit
  Left = 498
  Top = 138
  Width = 180
  Height = 22
end
object edtMdfeUfDestino9: TEdit
  ReadOnly = True
  Left = 682
  Top = 138
  Width = 30
  Height = 22
end
object edtMdfeChave9: TDBEdit
  DataSource = dsMDFe
  DataField = 'COD_CHAVE_DESTINO_9'
  Hint = 'Chave NF-e/CT-e - 09'
  Left = 716
  Top = 138
  Width = 230
  Height = 22
end
object btnMdfeChave9: TButton
  Caption = '...'
  Left = 948
  Top = 138
  Width = 24
  Height = 24
end
object edtMdfeDestino10: TEdit
  Left = 498
  Top = 162
  Width = 180
  Height = 22
end
object edtMdfeUfDestino10: TEdit
  ReadOnly = True
  Left = 682
  Top = 162
  Width = 30
  Height = 22
end
object edtMdfeChave10: TDBEdit
  DataSource = dsMDFe
  DataField = 'COD_CHAVE_DESTINO_10'
  Hint = 'Chave NF-e/CT-e - 10'
  Left = 716
  Top = 162
  Width = 230
  Height = 22
end
object btnMdfeChave10: TButton
  Caption = '...'
  Left = 948
  Top = 162
  Width = 24
  Height = 24
end
object TLabel
  Caption = 'Placa Veículo'
  Left = 8
  Top = 196
  Width = 130
  Height = 16
end
object edtMdfeVeiculo1: TEdit
  Left = 8
  Top = 212
  Width = 124
  Height = 22
end
object TLabel
  Caption = 'Placa Reboque'
  Left = 138
  Top = 196
  Width = 130
  Height = 16
end
object edtMdfeVeiculo2: TEdit
  Left = 138
  Top = 212
  Width = 124
  Height = 22
end
object TLabel
  Caption = 'Placa Reboq 2'
  Left = 268
  Top = 196
  Width = 130
  Height = 16
end
object edtMdfeVeiculo3: TEdit
  Left = 268
  Top = 212
  Width = 124
  Height = 22
end
object TLabel
  Caption = 'Placa Reboq 3'
  Left = 398
  Top = 196
  Width = 130
  Height = 16
end
object edtMdfeVeiculo4: TEdit
  Left = 398
  Top = 212
  Width = 124
  Height = 22
end
object TLabel
  Caption = 'Motorista:'
  Left = 528
  Top = 196
  Width = 130
  Height = 16
end
object edtMdfeMotorista: TEdit
  Left = 528
  Top = 212
  Width = 250
  Height = 22
end
object TLabel
  Caption = 'CPF:'
  Left = 782
  Top = 196
  Width = 40
  Height = 16
end
object edtMdfeCpfMotorista: TEdit
  ReadOnly = True
  Left = 782
  Top = 212
  Width = 120
  Height = 22
end
object TLabel
  Caption = 'Número CIOT'
  Left = 8
  Top = 240
  Width = 130
  Height = 16
end
object edtMdfeCiotNr: TDBEdit
  DataSource = dsMDFe
  DataField = 'MDFE_CIOT_NR'
  Left = 8
  Top = 256
  Width = 140
  Height = 22
end
object TLabel
  Caption = 'CNPJ/CPF CIOT'
  Left = 154
  Top = 240
  Width = 130
  Height = 16
end
object edtMdfeCiotCnpj: TDBEdit
  DataSource = dsMDFe
  DataField = 'MDFE_CIOT_CNPJ_CPF'
  Left = 154
  Top = 256
  Width = 140
  Height = 22
end
object TLabel
  Caption = 'Dt/Hr Viagem'
  Left = 300
  Top = 240
  Width = 130
  Height = 16
end
object edtMdfeDtViagem: TDBEdit
  DataSource = dsMDFe
  DataField = 'MDFE_DTVIAGEM'
  Left = 300
  Top = 256
  Width = 130
  Height = 22
end
object TLabel
  Caption = 'Responsavel Seguro'
  Left = 436
  Top = 240
  Width = 130
  Height = 16
end
object cbMdfeRespSeg: TDBComboBox
  Style = csDropDownList
  Items.Strings = (
    '1 - EMITENTE DO MDF-E'
    '2 - CONTRATANTE')
  DataSource = dsMDFe
  DataField = 'MDFE_SEG_RESPSEG'
  Left = 436
  Top = 256
  Width = 170
  Height = 22
end
object TLabel
  Caption = 'Nome Seguradora'
  Left = 8
  Top = 284
  Width = 130
  Height = 16
end
object edtMdfeSegXSeg: TDBEdit
  DataSource = dsMDFe
  DataField = 'MDFE_SEG_XSEG'
  Left = 8
  Top = 300
  Width = 200
  Height = 22
end
object TLabel
  Caption = 'CNPJ'
  Left = 214
  Top = 284
  Width = 50
  Height = 16
end
object edtMdfeSegCnpj: TDBEdit
  DataSource = dsMDFe
  DataField = 'MDFE_SEG_CNPJ'
  Left = 214
  Top = 300
  Width = 140
  Height = 22
end
object TLabel
  Caption = 'Número da Apólice '
  Left = 360
  Top = 284
  Width = 130
  Height = 16
end
object edtMdfeSegNApol: TDBEdit
  DataSource = dsMDFe
  DataField = 'MDFE_SEG_NAPOL'
  Left = 360
  Top = 300
  Width = 120
  Height = 22
end
object TLabel
  Caption = 'Número da Averbação'
  Left = 486
  Top = 284
  Width = 140
  Height = 16
end
object edtMdfeSegNVer: TDBEdit
  DataSource = dsMDFe
  DataField = 'MDFE_SEG_NVER'
  Left = 486
  Top = 300
  Width = 140
  Height = 22
end
object btnMdfeSeguradora: TButton
  Caption = 'Buscar Seguradora em Outra Venda'
  Left = 632
  Top = 300
  Width = 230
  Height = 24
end
object TLabel
  Caption = 'Vlr. Avaliado Carga'
  Left = 612
  Top = 240
  Width = 130
  Height = 16
end
object edtMdfeTotVCarga: TDBEdit
  DataSource = dsMDFe
  DataField = 'MDFE_TOT_VCARGA'
  Left = 612
  Top = 256
  Width = 100
  Height = 22
end
object cbMdfeTotUnid: TDBComboBox
  Style = csDropDownList
  Items.Strings = (
    '01 - KG'
    '02 - TON')
  DataSource = dsMDFe
  DataField = 'MDFE_TOT_CUNID'
  Left = 718
  Top = 256
  Width = 90
  Height = 22
end
object TLabel
  Caption = 'Peso da Carga'
  Left = 814
  Top = 240
  Width = 130
  Height = 16
end
object edtMdfeTotQCarga: TDBEdit
  DataSource = dsMDFe
  DataField = 'MDFE_TOT_QCARGA'
  Left = 814
  Top = 256
  Width = 90
  Height = 22
end
