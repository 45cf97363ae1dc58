// The document screen's tab "Colunas": the columns of a reinforcement order and their total.
object gridColunas: TDBGrid
  DataSource = dsColunas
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
