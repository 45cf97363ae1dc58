// The document screen's tab "Itens Removidos": the lines taken out of goods on approval.
object gridRemovidos: TDBGrid
  ReadOnly = True
  Options = [dgEditing, dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs, dgRowSelect, dgConfirmDelete, dgCancelOnExit, dgMultiSelect]
  DataSource = dsItensRemovidos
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
