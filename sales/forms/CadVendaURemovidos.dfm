// The document screen's tab "Itens Removidos": the lines taken out of goods on approval.
object PopupRemovidos: TPopupMenu
  object mnuRetornarCondicional: TMenuItem
    Caption = 'Retornar p/ Condicional'
  end
  object mnuExcluirRemovidos: TMenuItem
    Caption = 'Excluir'
  end
end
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
