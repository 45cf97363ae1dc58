// The page "Dados CT-e" of the transport tab, taller than the tab's first page needs.
inherited suiPageControl2: TPageControl
  Height = 380
end
object TLabel
  Caption = 'Modelo'
  Left = 320
  Top = 6
  Width = 60
  Height = 16
end
object edtCteModelo: TDBEdit
  DataSource = dsTransporte
  DataField = 'CTE_MODELO'
  Left = 320
  Top = 22
  Width = 50
  Height = 22
end
object TLabel
  Caption = 'Série'
  Left = 376
  Top = 6
  Width = 50
  Height = 16
end
object edtCteSerie: TDBEdit
  DataSource = dsTransporte
  DataField = 'CTE_SERIE'
  ReadOnly = True
  Left = 376
  Top = 22
  Width = 50
  Height = 22
end
object TLabel
  Caption = 'Número'
  Left = 432
  Top = 6
  Width = 60
  Height = 16
end
object edtCteNumero: TDBEdit
  DataSource = dsTransporte
  DataField = 'CTE_NUMERO'
  ReadOnly = True
  Left = 432
  Top = 22
  Width = 70
  Height = 22
end
object TLabel
  Caption = 'Chave'
  Left = 508
  Top = 6
  Width = 60
  Height = 16
end
object edtCteChave: TDBEdit
  DataSource = dsTransporte
  DataField = 'CTE_CHAVE'
  ReadOnly = True
  Left = 508
  Top = 22
  Width = 330
  Height = 22
end
object TLabel
  Caption = 'CFOP:'
  Left = 8
  Top = 50
  Width = 60
  Height = 16
end
object edtCteCfop: TDBEdit
  DataSource = dsTransporte
  DataField = 'COD_CFOP'
  Left = 8
  Top = 66
  Width = 60
  Height = 22
end
object edtCteNatureza: TEdit
  ReadOnly = True
  Left = 72
  Top = 66
  Width = 300
  Height = 22
end
object TLabel
  Caption = 'Tipo Tomador:'
  Left = 380
  Top = 50
  Width = 130
  Height = 16
end
object cbCteToma: TDBComboBox
  Style = csDropDownList
  Items.Strings = (
    '0-REMETENTE'
    '1-EXPEDIDOR'
    '2-RECEBEDOR'
    '3-DESTINATÁRIO')
  DataSource = dsTransporte
  DataField = 'CTE_TOMA03'
  Left = 380
  Top = 66
  Width = 140
  Height = 22
end
object TLabel
  Caption = 'Tipo Serviço:'
  Left = 526
  Top = 50
  Width = 130
  Height = 16
end
object cbCteTpServ: TDBComboBox
  Style = csDropDownList
  Items.Strings = (
    '0 - NORMAL'
    '1 - SUBCONTRATAÇÃO'
    '2 - REDESPACHO'
    '3 - REDESPACHO INTERMEDIÁRIO')
  DataSource = dsTransporte
  DataField = 'CTE_TPSERV'
  Left = 526
  Top = 66
  Width = 200
  Height = 22
end
object TLabel
  Caption = 'Forma Pgto:'
  Left = 732
  Top = 50
  Width = 130
  Height = 16
end
object cbCteForPag: TDBComboBox
  Style = csDropDownList
  Items.Strings = (
    '0 - PAGO'
    '1 - À PAGAR'
    '2 - OUTROS')
  DataSource = dsTransporte
  DataField = 'CTE_FORPAG'
  Left = 732
  Top = 66
  Width = 120
  Height = 22
end
object TLabel
  Caption = 'Retira no local:'
  Left = 858
  Top = 50
  Width = 130
  Height = 16
end
object cbCteRetira: TDBComboBox
  Style = csDropDownList
  Items.Strings = (
    'SIM'
    'NÃO')
  DataSource = dsTransporte
  DataField = 'CTE_RETIRA'
  Left = 858
  Top = 66
  Width = 70
  Height = 22
end
object TLabel
  Caption = 'Detalhes retirada:'
  Left = 8
  Top = 94
  Width = 130
  Height = 16
end
object edtCteDetRetira: TDBEdit
  DataSource = dsTransporte
  DataField = 'CTE_DETRETIRA'
  Left = 8
  Top = 110
  Width = 300
  Height = 22
end
object TLabel
  Caption = 'Modalidade:'
  Left = 314
  Top = 94
  Width = 130
  Height = 16
end
object cbCteModal: TDBComboBox
  Style = csDropDownList
  Items.Strings = (
    '01 - RODOVIÁRIO'
    '02 - AÉREO'
    '03 - AQUAVIÁRIO'
    '04 - FERROVIÁRIO'
    '05 - DUTOVIÁRIO')
  DataSource = dsTransporte
  DataField = 'CTE_MODTRANSP'
  Left = 314
  Top = 110
  Width = 150
  Height = 22
end
object TLabel
  Caption = 'Tipo:'
  Left = 470
  Top = 94
  Width = 130
  Height = 16
end
object cbCteTipo: TDBComboBox
  Style = csDropDownList
  Items.Strings = (
    '0 - CT-E NORMAL'
    '1 - CT-E DE COMPLEMENTO DE VALORES'
    '2 - CT-E DE ANULAÇÃO DE VALORES'
    '3 - CT-E SUBSTITUTO')
  DataSource = dsTransporte
  DataField = 'CTE_TPCTE'
  Left = 470
  Top = 110
  Width = 260
  Height = 22
end
object TLabel
  Caption = 'Remetente:'
  Left = 8
  Top = 138
  Width = 130
  Height = 16
end
object FlatEdit16: TEdit
  Left = 8
  Top = 154
  Width = 300
  Height = 22
end
object TLabel
  Caption = 'Munic. de Oorigem:'
  Left = 314
  Top = 138
  Width = 130
  Height = 16
end
object FlatEdit14: TEdit
  Left = 314
  Top = 154
  Width = 200
  Height = 22
end
object TLabel
  Caption = 'UF:'
  Left = 518
  Top = 138
  Width = 30
  Height = 16
end
object edtCteUfOrigem: TEdit
  ReadOnly = True
  Left = 518
  Top = 154
  Width = 36
  Height = 22
end
object TLabel
  Caption = 'Munic. de Destino:'
  Left = 560
  Top = 138
  Width = 130
  Height = 16
end
object FlatEdit15: TEdit
  Left = 560
  Top = 154
  Width = 200
  Height = 22
end
object TLabel
  Caption = 'UF:'
  Left = 764
  Top = 138
  Width = 30
  Height = 16
end
object edtCteUfDestino: TEdit
  ReadOnly = True
  Left = 764
  Top = 154
  Width = 36
  Height = 22
end
object TLabel
  Caption = 'Motorista:'
  Left = 8
  Top = 182
  Width = 130
  Height = 16
end
object FlatEdit19: TEdit
  Left = 8
  Top = 198
  Width = 300
  Height = 22
end
object TLabel
  Caption = 'CPF:'
  Left = 314
  Top = 182
  Width = 40
  Height = 16
end
object edtCteCpfMotorista: TEdit
  ReadOnly = True
  Left = 314
  Top = 198
  Width = 120
  Height = 22
end
object TLabel
  Caption = 'Valor de Frete:'
  Left = 440
  Top = 182
  Width = 130
  Height = 16
end
object edtCteVPrest: TDBEdit
  DataSource = dsTransporte
  DataField = 'CTE_VPREST'
  Left = 440
  Top = 198
  Width = 100
  Height = 22
end
object TLabel
  Caption = 'Valor à Receber:'
  Left = 546
  Top = 182
  Width = 130
  Height = 16
end
object edtCteVRec: TDBEdit
  DataSource = dsTransporte
  DataField = 'CTE_VREC'
  Left = 546
  Top = 198
  Width = 100
  Height = 22
end
object TLabel
  Caption = 'Incluir Frete na Venda:'
  Left = 652
  Top = 182
  Width = 150
  Height = 16
end
object cbCteFreteNota: TDBComboBox
  Style = csDropDownList
  Items.Strings = (
    'SIM'
    'NÃO')
  DataSource = dsTransporte
  DataField = 'CTE_FRETENOTA'
  Left = 652
  Top = 198
  Width = 70
  Height = 22
end
object TLabel
  Caption = 'Produto Predominante'
  Left = 808
  Top = 182
  Width = 150
  Height = 16
end
inherited edtCte: TDBEdit
  Left = 808
  Top = 198
  Width = 180
  Height = 22
end
object TLabel
  Caption = 'Outras características da carga'
  Left = 8
  Top = 226
  Width = 200
  Height = 16
end
object edtCteOutCat: TDBEdit
  DataSource = dsTransporte
  DataField = 'CTE_OUTCAT'
  Hint = 'Ex: ''FRIA'', ''GRANEL'', ''REFRIGERADA'', ''Medidas: 12X12X12'', etc.'
  Left = 8
  Top = 242
  Width = 200
  Height = 22
end
object TLabel
  Caption = 'Vlr. Carga:'
  Left = 214
  Top = 226
  Width = 80
  Height = 16
end
object edtCteVCarga: TDBEdit
  DataSource = dsTransporte
  DataField = 'CTE_VCARGA'
  Left = 214
  Top = 242
  Width = 90
  Height = 22
end
object TLabel
  Caption = 'Und:'
  Left = 310
  Top = 226
  Width = 40
  Height = 16
end
object cbCteUnid: TDBComboBox
  Style = csDropDownList
  Items.Strings = (
    '00-M3'
    '01-KG'
    '02-TON'
    '03-UNIDADE'
    '04-LITROS'
    '05-MMBTU')
  DataSource = dsTransporte
  DataField = 'CTE_CUNID'
  Left = 310
  Top = 242
  Width = 100
  Height = 22
end
object TLabel
  Caption = 'Tipo Medida:'
  Left = 416
  Top = 226
  Width = 130
  Height = 16
end
object cbCteTpMed: TDBComboBox
  Style = csDropDownList
  Items.Strings = (
    'CAIXAS'
    'LITRAGEM'
    'PALETS'
    'PESO BRUTO'
    'PESO DECLARADO'
    'PESO CUBADO'
    'PESO AFORADO'
    'PESO AFERIDO'
    'PESO BASE CÁLCULO')
  DataSource = dsTransporte
  DataField = 'CTE_TPMED'
  Left = 416
  Top = 242
  Width = 160
  Height = 22
end
object TLabel
  Caption = 'Qtde:'
  Left = 582
  Top = 226
  Width = 50
  Height = 16
end
object edtCteQCarga: TDBEdit
  DataSource = dsTransporte
  DataField = 'CTE_QCARGA'
  Left = 582
  Top = 242
  Width = 80
  Height = 22
end
object TLabel
  Caption = 'Chaves das NFe emitidas pelo remente da carga'
  Left = 8
  Top = 270
  Width = 400
  Height = 16
end
object edtCteChaveRef1: TDBEdit
  DataSource = dsTransporte
  DataField = 'CTE_CHAVE_REF1'
  Left = 8
  Top = 286
  Width = 324
  Height = 22
end
object edtCteChaveRef2: TDBEdit
  DataSource = dsTransporte
  DataField = 'CTE_CHAVE_REF2'
  Left = 338
  Top = 286
  Width = 324
  Height = 22
end
object edtCteChaveRef3: TDBEdit
  DataSource = dsTransporte
  DataField = 'CTE_CHAVE_REF3'
  Left = 8
  Top = 312
  Width = 324
  Height = 22
end
object edtCteChaveRef4: TDBEdit
  DataSource = dsTransporte
  DataField = 'CTE_CHAVE_REF4'
  Left = 338
  Top = 312
  Width = 324
  Height = 22
end
object FlatButton25: TButton
  Caption = 'Fixar esse modelo de frete p/ próximas vendas'
  Left = 672
  Top = 286
  Width = 300
  Height = 24
end
