// The document screen: header, pages, summary panels and status bar. The lists that come from the
// fiscal tables, the line grid's columns (they follow the line of business) and the main menu are
// made by the form's code.
// The line menu of the items and columns tabs.
object PopupMenu1: TPopupMenu
  object mnuIncluirItem: TMenuItem
    Caption = '&Incluir Item (F2)'
  end
  object mnuAlterarQuantidade: TMenuItem
    Caption = 'Alterar &Quantidade'
  end
  object mnuAlterarItem: TMenuItem
    Caption = '&Alterar Item'
  end
  object mnuExcluirItem: TMenuItem
    Caption = '&Excluir Item'
  end
  object mnuCancelarItem: TMenuItem
    Caption = '&Cancelar Item'
  end
  object mnuIncluirColunas: TMenuItem
    Caption = 'Incluir Colunas'
    Visible = False
  end
  object mnuAlterarColunas: TMenuItem
    Caption = 'Alterar Colunas'
    Visible = False
  end
  object mnuExcluirColunas: TMenuItem
    Caption = 'Excluir Colunas'
    Visible = False
  end
  object mnuRemoverSelecionado: TMenuItem
    Caption = 'Remover Selecionado'
  end
  // Hidden unless the company keeps dental charts.
  object mnuIncluirItemOdonto: TMenuItem
    Caption = 'Incluir Item Odonto'
    Visible = False
  end
  object mnuRemoverCodigo: TMenuItem
    Caption = 'Remover por Código'
    ShortCut = 16466
  end
  object mnuControleEntrega: TMenuItem
    Caption = '&Controle Entrega'
    object mnuEntregarSelecionados: TMenuItem
      Caption = 'Entregar Selecionados'
    end
    object mnuDesfazerEntrega: TMenuItem
      Caption = 'Desfazer Entrega'
    end
    object mnuVisualizarEntregas: TMenuItem
      Caption = 'Visualizar Entregas'
    end
    object mnuImprimirEntregasItem: TMenuItem
      Caption = 'Imprimir Entregas do Item'
    end
    object mnuImprimirEntregasVenda: TMenuItem
      Caption = 'Imprimir Entregas da Venda'
    end
    object mnuImprimirUltimaEntrega: TMenuItem
      Caption = 'Imprimir última entrega dos itens'
    end
  end
end
object pmReferenciados: TPopupMenu
  object mnuExcluirChave: TMenuItem
    Caption = 'Excluir'
  end
end
// "F8 - Imp.Venda": its prints; the layouts of later subsystems are enabled once registered.
object suiPopupMenu3: TPopupMenu
  object ImprimirVendaem1via1: TMenuItem
    Caption = 'Imprimir Venda em &uma via'
  end
  object relven: TMenuItem
    Caption = 'Imprimir Venda em &duas Vias'
  end
  object ImprimirVendaemduasVias2SemValor1: TMenuItem
    Caption = 'Imprimir Venda em duas Vias (2ª Sem Valor)'
  end
  object MenuItem1: TMenuItem
    Caption = '&Imprimir Carnê'
  end
  object ImprimirPromissria1: TMenuItem
    Caption = 'Imprimir &Promissória'
  end
  object ImprimirNotaAvulsta1: TMenuItem
    Caption = 'Imprimir Nota Fiscal A1'
  end
end
// The laundry's "F9 - Imp.Cupom".
object suiPopupMenu6: TPopupMenu
  object MenuItem3: TMenuItem
    Caption = '&Imprimir via Cliente'
  end
  object MenuItem4: TMenuItem
    Caption = 'Imprimir p/  Produção'
  end
end
// "F11 - NFS-e".
object suiPopupMenu4: TPopupMenu
  object GerarNFSe1: TMenuItem
    Caption = 'Gerar NFS-e'
  end
  object CancelarNFSe1: TMenuItem
    Caption = 'Cancelar NFS-e'
  end
  object ImprimirNFSe1: TMenuItem
    Caption = 'Imprimir NFS-e'
  end
end
// The menu of the tab "Itens Removidos".
object PopupRemovidos: TPopupMenu
  object mnuRetornarCondicional: TMenuItem
    Caption = 'Retornar p/ Condicional'
  end
  object mnuExcluirRemovidos: TMenuItem
    Caption = 'Excluir'
  end
end
object pnlCabecalho: TPanel
  Left = 0
  Top = 24
  Width = 1366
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
    Left = 6
    Top = 20
    Width = 90
    Height = 22
  end
  object Label22: TLabel
    Caption = 'Dt. Venda*'
    Left = 102
    Top = 4
    Width = 110
    Height = 16
  end
  object edtDtVenda: TDBEdit
    DataSource = dsClientes
    DataField = 'DT_VENDA'
    Left = 102
    Top = 20
    Width = 150
    Height = 22
  end
  object Label4: TLabel
    Caption = 'Cliente*'
    Left = 258
    Top = 4
    Width = 110
    Height = 16
  end
  object suiDBLookupComboBox1: TEdit
    CharCase = ecUpperCase
    Left = 258
    Top = 20
    Width = 200
    Height = 22
  end
  object lblFornecedor: TLabel
    Caption = 'Fornecedor'
    Left = 470
    Top = 4
    Width = 110
    Height = 16
  end
  object FlatEdit12: TEdit
    CharCase = ecUpperCase
    Left = 470
    Top = 20
    Width = 200
    Height = 22
  end
  // Beside the customer, on its row (FormCanResize follows its width).
  object FlatButton4: TButton
    Caption = 'Alterar'
    Left = 460
    Top = 20
    Width = 46
    Height = 22
  end
  object FlatButton2: TButton
    Caption = 'Hist.'
    Left = 508
    Top = 20
    Width = 46
    Height = 22
  end
  object suiButton13: TButton
    Caption = 'Novo'
    Left = 556
    Top = 20
    Width = 46
    Height = 22
  end
  object btnAlterarFornecedor: TButton
    Caption = 'Alterar'
  end
  object btnNovoFornecedor: TButton
    Caption = 'Novo'
  end
  object lblCfop: TLabel
    Caption = 'CFOP*'
    Left = 6
    Top = 46
    Width = 110
    Height = 16
  end
  object edtCfop: TDBEdit
    DataSource = dsClientes
    DataField = 'COD_CFOP'
    EditMask = '!9.999;1;_'
    Hint = 'Duplo clique ou tecle espaço para pesquisar'
    Left = 6
    Top = 62
    Width = 70
    Height = 22
  end
  object lblFuncionario: TLabel
    Caption = 'Funcionário'
    Left = 82
    Top = 46
    Width = 110
    Height = 16
  end
  object edtFuncionario: TDBEdit
    DataSource = dsClientes
    DataField = 'COD_FUNCIONARIO'
    Left = 82
    Top = 62
    Width = 80
    Height = 22
  end
  // The employee registration is not available yet.
  object btnNovoFuncionario: TButton
    Caption = 'Novo'
    Enabled = False
    Left = 164
    Top = 62
    Width = 40
    Height = 22
  end
  object lblDepartamento: TLabel
    Caption = 'Departamento*'
    Left = 210
    Top = 46
    Width = 84
    Height = 16
  end
  object edtDepartamento: TDBEdit
    DataSource = dsClientes
    DataField = 'COD_DEPARTAMENTO'
    Left = 210
    Top = 62
    Width = 60
    Height = 22
  end
  object lblModelo: TLabel
    Caption = 'Modelo'
    Left = 312
    Top = 46
    Width = 110
    Height = 16
  end
  object edtModelo: TDBComboBox
    Style = csDropDownList
    DataSource = dsClientes
    DataField = 'NOTA_MODELO'
    Color = clSilver
    Left = 312
    Top = 62
    Width = 160
    Height = 22
  end
  object lblSerie: TLabel
    Caption = 'Série'
    Left = 478
    Top = 46
    Width = 110
    Height = 16
  end
  object edtSerie: TDBEdit
    DataSource = dsClientes
    DataField = 'NOTA_SERIE'
    Color = clSilver
    MaxLength = 3
    Left = 478
    Top = 62
    Width = 40
    Height = 22
  end
  object lblFinalidade: TLabel
    Caption = 'Finalidade'
    Left = 524
    Top = 46
    Width = 110
    Height = 16
  end
  object edtFinalidade: TDBComboBox
    Style = csDropDownList
    DataSource = dsClientes
    DataField = 'NOTA_SIT_DOCUMENTO'
    Color = clSilver
    Left = 524
    Top = 62
    Width = 130
    Height = 22
  end
  object lblFrete: TLabel
    Caption = 'Frete'
    Left = 660
    Top = 46
    Width = 110
    Height = 16
  end
  object edtFrete: TDBComboBox
    Style = csDropDownList
    DataSource = dsClientes
    DataField = 'FRETE'
    Left = 660
    Top = 62
    Width = 200
    Height = 22
  end
  object btnLancarFrete: TButton
    Caption = 'Lançar Frete'
    Enabled = False
    Left = 866
    Top = 62
    Width = 90
    Height = 22
  end
  object btnRemoverFrete: TButton
    Caption = 'Remover Frete'
    Enabled = False
    Left = 960
    Top = 62
    Width = 96
    Height = 22
  end
  object lblChave: TLabel
    Caption = 'Chave de Acesso'
    Left = 6
    Top = 88
    Width = 110
    Height = 16
  end
  object edtChave: TDBEdit
    DataSource = dsClientes
    DataField = 'NOTA_CHAVE_NFE'
    Left = 6
    Top = 104
    Width = 360
    Height = 22
  end
  object Label47: TLabel
    Caption = 'Válido por'
    Left = 372
    Top = 88
    Width = 54
    Height = 16
  end
  object suiDBEdit15: TDBEdit
    DataSource = dsClientes
    DataField = 'VENDA_VALIDADE_ORC_DIAS'
    Left = 372
    Top = 104
    Width = 50
    Height = 22
  end
  object Label16: TLabel
    Caption = 'Validade'
    Left = 440
    Top = 88
    Width = 110
    Height = 16
  end
  object suiDBEdit8: TDBEdit
    DataSource = dsClientes
    DataField = 'VALIDADE_ORC'
    Left = 440
    Top = 104
    Width = 90
    Height = 22
  end
  object lblDesconto: TLabel
    Caption = 'Desconto'
    Left = 534
    Top = 88
    Width = 110
    Height = 16
  end
  object edtDesconto: TDBEdit
    DataSource = dsClientes
    DataField = 'TOTAL_DESCONTO'
    Left = 534
    Top = 104
    Width = 80
    Height = 22
  end
  object edtPcDesconto: TDBEdit
    DataSource = dsClientes
    DataField = 'PC_DESCONTO'
    Left = 618
    Top = 104
    Width = 50
    Height = 22
  end
  // Bound to the header: unticked, the purchase neither asks for its access key nor goes fiscal.
  object chkGerarSped: TDBCheckBox
    Caption = 'Gerar &SPED'
    DataSource = dsClientes
    DataField = 'NOTA_GERAR_SPED'
    ValueChecked = 'S'
    ValueUnchecked = 'N'
    Left = 676
    Top = 104
    Width = 100
    Height = 22
  end
  object suiDBCheckBox1: TDBCheckBox
    Caption = ' Orçamento'
    DataSource = dsClientes
    DataField = 'BO_ORCAMENTO'
    ValueChecked = 'S'
    ValueUnchecked = 'N'
    Left = 780
    Top = 104
    Width = 110
    Height = 22
  end
  object btnImportarXml: TButton
    Caption = 'Importar &XML'
    Left = 896
    Top = 104
    Width = 110
    Height = 24
  end
  object memoEstadia: TDBMemo
    DataSource = dsClientes
    DataField = 'OBSERVACAO'
    Visible = False
  end
  object chkFaturaLocacao: TDBCheckBox
    Caption = 'Fatura de Locação'
    DataSource = dsClientes
    DataField = 'BO_LOCACAO'
    ValueChecked = 'S'
    ValueUnchecked = 'N'
    Left = 1010
    Top = 104
    Width = 140
    Height = 22
  end
  object pnlFiscalCompra: TPanel
    Visible = False
    Left = 1010
    Top = 4
    Width = 340
    Height = 100
  end
  object chkSemIcmsSt: TCheckBox
    Caption = 'Sem ICMS ST'
    Visible = False
  end
  object lblAvisoCliente: TLabel
    Caption = ''
    Visible = False
    Left = 404
    Top = 46
    Width = 300
    Height = 16
  end
end
object suiPageControl1: TPageControl
  Left = 0
  Top = 176
  Width = 1366
  Height = 420
  object TTabSheet
    Caption = 'Itens da Venda'
    object gridItens: TDBGrid
      DataSource = dsVendaItem
      // Drawn by the form: the chosen lines and their state.
      DefaultDrawing = False
      Options = [dgEditing, dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs, dgConfirmDelete, dgCancelOnExit, dgMultiSelect]
      Left = 4
      Top = 4
      Width = 1352
      Height = 280
    end
    object memoObservacao: TDBMemo
      DataSource = dsClientes
      DataField = 'OBSERVACAO'
      Left = 4
      Top = 290
      Width = 1352
      Height = 90
    end
    // Five columns, three rows, each column as wide as "Vlr. ICMS Subst." in Tahoma 8; the
    // discounts of the header join the second row (CadVendaUPaineis.dfm).
    object pnlTotais: TPanel
      Left = 944
      Top = 250
      Width = 412
      Height = 132
      object lblTotalBruto: TLabel
        Caption = 'Vlr. Bruto'
        Visible = False
        Left = 4
        Top = 4
        Width = 110
        Height = 16
      end
      object edtTotalBruto: TDBEdit
        DataSource = dsClientes
        DataField = 'TOTAL_BRUTO'
        Left = 4
        Top = 20
        Width = 78
        Height = 22
      end
      object lblTotalLiquido: TLabel
        Caption = 'Vlr. Líquido'
        Visible = False
        Left = 120
        Top = 4
        Width = 110
        Height = 16
      end
      object edtTotalLiquido: TDBEdit
        DataSource = dsClientes
        DataField = 'TOTAL_LIQUIDO'
        Left = 86
        Top = 20
        Width = 78
        Height = 22
      end
      object lblRestante: TLabel
        Caption = 'Vlr. Restante'
        Left = 168
        Top = 4
        Width = 80
        Height = 16
      end
      object edtRestante: TDBEdit
        DataSource = dsClientes
        DataField = 'NOTA_TOT_RESTANTE'
        Left = 168
        Top = 20
        Width = 78
        Height = 22
      end
      object TLabel
        Caption = 'Total Produtos'
        Left = 4
        Top = 4
        Width = 80
        Height = 16
      end
      object TLabel
        Caption = 'Total Líquido'
        Left = 86
        Top = 4
        Width = 80
        Height = 16
      end
      object edtDescontoProdutos: TDBEdit
        DataSource = dsClientes
        DataField = 'DESCONTO_PRODUTOS'
        ReadOnly = True
        Left = 250
        Top = 20
        Width = 78
        Height = 22
      end
      object TLabel
        Caption = 'Total Desc.'
        Left = 250
        Top = 4
        Width = 80
        Height = 16
      end
      object btnFunrural: TButton
        Caption = 'Funrural'
        Left = 332
        Top = 20
        Width = 78
        Height = 22
      end
    end
    object pnlResumoEstadia: TPanel
      Visible = False
      Left = 1000
      Top = 250
      Width = 356
      Height = 95
    end
    object pnlBotoesItens: TPanel
      Left = 4
      Top = 384
      Width = 900
      Height = 30
      object btnIncluirItem: TButton
        Caption = 'Incluir'
        Enabled = False
        Left = 0
        Top = 2
        Width = 100
        Height = 26
      end
      object btnAlterarItem: TButton
        Caption = 'Alterar'
        Enabled = False
        Left = 104
        Top = 2
        Width = 100
        Height = 26
      end
      object btnExcluirItem: TButton
        Caption = 'Excluir'
        Enabled = False
        Left = 208
        Top = 2
        Width = 100
        Height = 26
      end
      object btnDevolvCodigo: TButton
        Caption = 'Devolv.Codigo'
        Enabled = False
        Left = 312
        Top = 2
        Width = 100
        Height = 26
      end
      object btnDevolvSelecion: TButton
        Caption = 'Devolv.Selecion.'
        Enabled = False
        Left = 416
        Top = 2
        Width = 100
        Height = 26
      end
      object btnFaturar: TButton
        Caption = 'Faturar'
        Enabled = False
        Left = 520
        Top = 2
        Width = 100
        Height = 26
      end
      object pnlOrdemLinhas: TPanel
        Left = 630
        Top = 0
        Width = 90
        Height = 30
        object FlatButton15: TButton
          Caption = '/\'
          Left = 2
          Top = 2
          Width = 40
          Height = 26
        end
        object FlatButton16: TButton
          Caption = '\/'
          Left = 46
          Top = 2
          Width = 40
          Height = 26
        end
      end
    end
  end
  object TTabSheet
    Caption = 'Colunas'
    object btnLancarColunas: TButton
      Caption = 'Lançar Colunas no pedido'
      Left = 8
      Top = 8
      Width = 180
      Height = 24
    end
    // The document screen's tab "Colunas": the columns of a reinforcement order and their total.
    object gridColunas: TDBGrid
      DataSource = dsColunas
      PopupMenu = PopupMenu1
      Columns = <
        item
          FieldName = 'COLUNAS_DESCRICAO'
          Title.Caption = 'Descrição'
          Width = 300
        end
        item
          FieldName = 'COLUNAS_TPVERGALHAO'
          Title.Caption = 'Vergalhões'
          Width = 100
        end
        item
          FieldName = 'COLUNAS_TPESTRIBO'
          Title.Caption = 'Estribos'
          Width = 100
        end
        item
          FieldName = 'COLUNAS_PESO'
          Title.Caption = 'Peso Coluna (KG)'
          Width = 100
        end
        item
          FieldName = 'COLUNAS_TAMANVERGA'
          Title.Caption = 'Metros Vergalhão'
          Width = 100
        end
        item
          FieldName = 'COLUNAS_TAMANESTRIBO'
          Title.Caption = 'Metros Estribo'
          Width = 100
        end
        item
          FieldName = 'COLUNAS_VALOR'
          Title.Caption = 'Valor'
          Width = 100
        end>
      ReadOnly = True
      Left = 8
      Top = 40
      Width = 900
      Height = 300
    end
    object lblTotalColunas: TLabel
      Caption = 'Total: 0,00'
      Left = 560
      Top = 12
      Width = 200
      Height = 20
    end
    object btnSomarColunas: TButton
      Caption = 'Somar'
      Left = 770
      Top = 8
      Width = 80
      Height = 24
    end
  end
  object TTabSheet
    Caption = 'Itens Removidos'
    // The document screen's tab "Itens Removidos": the lines taken out of goods on approval.
    object gridRemovidos: TDBGrid
      PopupMenu = PopupRemovidos
      ReadOnly = True
      Options = [dgEditing, dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs, dgRowSelect, dgConfirmDelete, dgCancelOnExit, dgMultiSelect]
      DataSource = dsItensRemovidos
      Columns = <
        item
          FieldName = 'INICIO'
          Title.Caption = 'Data Removida'
          Width = 130
        end
        item
          FieldName = 'COD_BARRAS_PRODUTO'
          Title.Caption = 'Código'
          Width = 110
        end
        item
          FieldName = 'SERVICO'
          Title.Caption = 'Produto / Serviço'
          Width = 380
        end
        item
          FieldName = 'QTDE'
          Title.Caption = 'Qtde'
          Width = 110
        end
        item
          FieldName = 'UNIDADE'
          Title.Caption = 'Und.'
          Width = 110
        end
        item
          FieldName = 'VL_UNIT'
          Title.Caption = 'Vlr. Unit'
          Width = 110
        end
        item
          FieldName = 'VL_BRUTO'
          Title.Caption = 'Vlr. Bruto'
          Width = 110
        end
        item
          FieldName = 'DESCONTO'
          Title.Caption = 'Vlr. Desc.'
          Width = 110
        end
        item
          FieldName = 'JUROS'
          Title.Caption = 'Juros'
          Width = 110
        end
        item
          FieldName = 'VL_VENDIDO'
          Title.Caption = 'Vlr. Total'
          Width = 110
        end>
      Left = 4
      Top = 4
      Width = 1352
      Height = 340
    end
    object lblTotalItensRemovidosT: TLabel
      Caption = 'Total Itens:'
      Left = 900
      Top = 352
      Width = 120
      Height = 20
    end
    object lblTotalItensRemovidos: TLabel
      Caption = '0'
      Left = 1000
      Top = 352
      Width = 120
      Height = 20
    end
    object lblValorTotalRemovidosT: TLabel
      Caption = 'Valor Total:'
      Left = 1100
      Top = 352
      Width = 120
      Height = 20
    end
    object lblValorTotalRemovidos: TLabel
      Caption = '0,00'
      Left = 1200
      Top = 352
      Width = 120
      Height = 20
    end
  end
  object TTabSheet
    Caption = 'Celular'
    object edtCelularModelo: TDBEdit
      DataSource = dsClientes
      DataField = 'CELULAR_MODELO'
      Left = 8
      Top = 24
      Width = 300
      Height = 22
    end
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
  end
  object TTabSheet
    Caption = 'Veículo'
    object edtVeiculo: TDBEdit
      DataSource = dsClientes
      DataField = 'VEICULO'
      Left = 8
      Top = 24
      Width = 300
      Height = 22
    end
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
    end
  end
  object TTabSheet
    Caption = 'Transporte'
    object suiPageControl2: TPageControl
      Left = 4
      Top = 4
      Width = 1000
      Height = 330
      object TTabSheet
        Caption = 'Dados de Transporte'
        object cbModalidadeFrete: TDBComboBox
          Style = csDropDownList
          DataSource = dsClientes
          DataField = 'FRETE'
          Left = 8
          Top = 24
          Width = 460
          Height = 22
        end
      end
      object TTabSheet
        Caption = 'Dados CT-e'
        object edtCte: TDBEdit
          DataSource = dsTransporte
          DataField = 'CTE_PROD_PREDOMINANTE'
          Left = 8
          Top = 24
          Width = 300
          Height = 22
        end
      end
      object TTabSheet
        Caption = 'MDF-e'
      end
    end
  end
  object TTabSheet
    Caption = 'Receber'
    object lblFormaPgto: TLabel
      Caption = 'Forma de Pagamento'
      Left = 8
      Top = 6
      Width = 140
      Height = 16
    end
    object edtFormaPgto: TDBEdit
      DataSource = dsClientes
      DataField = 'FORMAPGTO_CODIGO'
      Left = 8
      Top = 22
      Width = 80
      Height = 22
    end
    object cbFormaPagamento: TComboBox
      Items.Strings = (
        'À VISTA'
        'OUTRO'
        'NÃO GERAR COBRANÇA'
        'RETIRADA'
        'PERMUTA'
        'ÚLTIMO DIA ÚTIL'
        'CRÉDITO CLIENTE')
      Left = 96
      Top = 22
      Width = 200
      Height = 22
    end
    object rbFixas: TRadioButton
      Caption = 'Fixas'
      Left = 304
      Top = 22
      Width = 70
      Height = 22
    end
    object rbOutras: TRadioButton
      Caption = 'Outras'
      Left = 376
      Top = 22
      Width = 70
      Height = 22
    end
    // lblParcelas[0..4], in this order.
    object lblParcelas: TLabel
      Caption = 'Nº de Parcelas:'
      Left = 8
      Top = 50
      Width = 126
      Height = 16
    end
    object lblParcelas: TLabel
      Caption = 'Valor  Entrada:'
      Left = 138
      Top = 50
      Width = 126
      Height = 16
    end
    object lblParcelas: TLabel
      Caption = '1ª à vista:'
      Left = 268
      Top = 50
      Width = 126
      Height = 16
    end
    object lblParcelas: TLabel
      Caption = 'Dias p/ Vencim.:'
      Left = 398
      Top = 50
      Width = 126
      Height = 16
    end
    object lblParcelas: TLabel
      Caption = '1º Vencimento:'
      Left = 528
      Top = 50
      Width = 126
      Height = 16
    end
    object gridParcelas: TDBGrid
      DataSource = dsReceber
      Left = 8
      Top = 72
      Width = 600
      Height = 250
    end
    object gridPagar: TDBGrid
      DataSource = dsPagar
      Left = 612
      Top = 72
      Width = 400
      Height = 250
    end
    object btnCalcularAntecipacao: TButton
      Caption = 'Calcular Antecipação'
      Left = 460
      Top = 22
      Width = 150
      Height = 24
    end
    object pnlParcelasAlterar: TPanel
      Visible = False
      Left = 1020
      Top = 72
      Width = 300
      Height = 160
      object lblValorVenda: TLabel
        Caption = ''
        Left = 150
        Top = 4
        Width = 140
        Height = 16
      end
      object lblJurosParcelas: TLabel
        Caption = ''
        Left = 150
        Top = 24
        Width = 140
        Height = 16
      end
      object lblValorLiquido: TLabel
        Caption = ''
        Left = 150
        Top = 44
        Width = 140
        Height = 16
      end
      object lblSomaParcelas: TLabel
        Caption = ''
        Left = 150
        Top = 64
        Width = 140
        Height = 16
      end
      object lblValorVendaT: TLabel
        Caption = 'Valor da Venda'
        Left = 4
        Top = 4
        Width = 140
        Height = 16
      end
      object lblJurosParcelasT: TLabel
        Caption = 'Juros'
        Left = 4
        Top = 24
        Width = 140
        Height = 16
      end
      object lblValorLiquidoT: TLabel
        Caption = 'Valor Venda Líquida'
        Left = 4
        Top = 44
        Width = 140
        Height = 16
      end
      object lblSomaParcelasT: TLabel
        Caption = 'Soma das Parcelas'
        Left = 4
        Top = 64
        Width = 140
        Height = 16
      end
      object btnAlterarVencValores: TButton
        Caption = 'Alterar Venc/Valores'
        Enabled = False
        Left = 4
        Top = 90
        Width = 150
        Height = 24
      end
    end
    object btnGerarParcelas: TButton
      Caption = '&Gerar Parcelas'
      Left = 712
      Top = 22
      Width = 110
      Height = 24
    end
    object pnlPagarLateral: TPanel
      Visible = False
      Left = 1020
      Top = 240
      Width = 300
      Height = 140
      // lblPickers[0..3], each before its edit.
      object lblPicker: TLabel
        Caption = 'Funcionário'
        Left = 4
        Top = 4
        Width = 90
        Height = 16
      end
      object FlatEdit20: TEdit
        CharCase = ecUpperCase
        Left = 96
        Top = 4
        Width = 190
        Height = 22
      end
      object lblPicker: TLabel
        Caption = 'Grupo*'
        Left = 4
        Top = 36
        Width = 90
        Height = 16
      end
      object FlatEdit7: TEdit
        CharCase = ecUpperCase
        Left = 96
        Top = 36
        Width = 190
        Height = 22
      end
      object lblPicker: TLabel
        Caption = 'Veículo'
        Left = 4
        Top = 68
        Width = 90
        Height = 16
      end
      object FlatEdit22: TEdit
        CharCase = ecUpperCase
        Left = 96
        Top = 68
        Width = 190
        Height = 22
      end
      object lblPicker: TLabel
        Caption = 'Departamento*'
        Left = 4
        Top = 100
        Width = 90
        Height = 16
      end
      object FlatEdit8: TEdit
        CharCase = ecUpperCase
        Left = 96
        Top = 100
        Width = 190
        Height = 22
      end
    end
    object lblPaga: TLabel
      Caption = 'Paga'
      Visible = False
      Left = 612
      Top = 326
      Width = 60
      Height = 16
    end
  end
  object TTabSheet
    Caption = 'Documentos Referenciados'
    object edtChaveReferenciada: TEdit
      Left = 8
      Top = 24
      Width = 400
      Height = 22
    end
    object btnAdicionarChave: TButton
      Caption = 'Adicionar Chave'
      Left = 414
      Top = 22
      Width = 120
      Height = 26
    end
    object lblFinalidadeRef: TLabel
      Caption = 'Finalidade NF-e'
      Left = 544
      Top = 8
      Width = 110
      Height = 16
    end
    object cbFinalidadeRef: TDBComboBox
      Style = csDropDownList
      DataSource = dsClientes
      DataField = 'NOTA_SIT_DOCUMENTO'
      Left = 544
      Top = 24
      Width = 160
      Height = 22
    end
    object gridReferenciados: TDBGrid
      DataSource = dsDevolucao
      PopupMenu = pmReferenciados
      Columns = <
        item
          FieldName = 'CHAVE'
          Title.Caption = 'Chave'
          Width = 480
        end>
      ReadOnly = True
      Left = 8
      Top = 54
      Width = 526
      Height = 260
    end
  end
  object TTabSheet
    Caption = 'Forma de Pagamento'
    object cbPgtoNfe: TComboBox
      Left = 8
      Top = 24
      Width = 300
      Height = 22
    end
  end
end
object pnlResumoFiscal: TPanel
  Visible = False
end
object pnlComissao: TPanel
  Visible = False
  Left = 1100
  Top = 24
  Width = 260
  Height = 82
  object lblIndicou: TLabel
    Caption = 'Indicou a venda:'
    Left = 4
    Top = 4
    Width = 110
    Height = 16
  end
  object lblEfetuou: TLabel
    Caption = 'Efetuou a venda'
    Left = 4
    Top = 40
    Width = 110
    Height = 16
  end
end
object pnlAviso: TPanel
  Visible = False
  Left = 0
  Top = 540
  Width = 600
  Height = 56
  object lblAviso: TLabel
    Caption = ''
    Left = 4
    Top = 4
    Width = 300
    Height = 16
  end
  object lblNfeCaption: TLabel
    Caption = 'Esta é a NF-e nº:'
    Left = 310
    Top = 4
    Width = 120
    Height = 16
  end
  object lblNfeNumero: TLabel
    Caption = '000'
    Left = 430
    Top = 4
    Width = 160
    Height = 16
  end
end
object suiDBGrid3: TDBGrid
  DataSource = dsListaClientes
  Columns = <
    item
      FieldName = 'COD_CLIENTE'
      Title.Caption = 'Código'
      Width = 100
    end
    item
      FieldName = 'NOME_RAZAO'
      Title.Caption = 'Razão/Nome'
      Width = 100
    end
    item
      FieldName = 'FANTASIA'
      Title.Caption = 'Fantasia/Nome'
      Width = 100
    end
    item
      FieldName = 'CELULAR'
      Title.Caption = 'Telefone'
      Width = 100
    end
    item
      FieldName = 'CPF_CNPJ'
      Title.Caption = 'CNPJ/CPF'
      Width = 100
    end
    item
      FieldName = 'NOME_MUNICIPIO'
      Title.Caption = 'Cidade'
      Width = 100
    end
    item
      FieldName = 'ENDERECO_RESIDENCIAL'
      Title.Caption = 'Endereco'
      Width = 100
    end
    item
      FieldName = 'NR_RESIDENCIAL'
      Title.Caption = 'Nr'
      Width = 100
    end
    item
      FieldName = 'BAIRRO_RESIDENCIAL'
      Title.Caption = 'Bairro'
      Width = 100
    end>
  ReadOnly = True
  Visible = False
  Left = 258
  Top = 68
  Width = 900
  Height = 200
end
object pnlInformacoes: TPanel
  Visible = False
  Left = 0
  Top = 174
  Width = 900
  Height = 56
  object pnlCredito: TPanel
    Left = 0
    Top = 0
    Width = 900
    Height = 56
    object lblLimiteAtualT: TLabel
      Caption = 'Limite Atual:'
      Left = 4
      Top = 4
      Width = 110
      Height = 16
    end
    object lblLimiteAtual: TLabel
      Caption = ''
      Left = 4
      Top = 24
      Width = 110
      Height = 16
    end
    object lblLimiteDisponivelT: TLabel
      Caption = 'Limite Disponível:'
      Left = 150
      Top = 4
      Width = 110
      Height = 16
    end
    object lblLimiteDisponivel: TLabel
      Caption = ''
      Left = 150
      Top = 24
      Width = 110
      Height = 16
    end
    object lblDebitoAtualT: TLabel
      Caption = 'Débito Atual:'
      Left = 300
      Top = 4
      Width = 110
      Height = 16
    end
    object lblDebitoAtual: TLabel
      Caption = ''
      Left = 300
      Top = 24
      Width = 110
      Height = 16
    end
  end
end
object lblTotalKit: TLabel
  Caption = ''
  Left = 1200
  Top = 580
  Width = 150
  Height = 16
end
object StatusBar1: TStatusBar
  Left = 0
  Top = 716
  Width = 1366
  Height = 22
end
object TimerClose: TTimer
  Interval = 1
  Enabled = False
end
object timerhide: TTimer
  Interval = 1
  Enabled = False
end
object TimerTAB: TTimer
  Interval = 200
  Enabled = False
end
object timerOrcamento: TTimer
  Interval = 100
  Enabled = False
end
