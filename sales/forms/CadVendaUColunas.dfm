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
