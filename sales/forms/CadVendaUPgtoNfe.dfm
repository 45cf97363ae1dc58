// The tab "Forma de Pagamento" of a stay or container rental.
// The form's list of payment forms, the card flags and the grid's columns are added by the form.
object TLabel
  Caption = 'Total Líquido'
  Left = 8
  Top = 4
  Width = 150
  Height = 16
end
object edtPgtoTotalLiquido: TDBEdit
  DataSource = dsClientes
  DataField = 'NOTA_TOT_RESTANTE'
  ReadOnly = True
  Left = 8
  Top = 20
  Width = 110
  Height = 22
end
object TLabel
  Caption = 'Forma de Pagamento'
  Left = 126
  Top = 4
  Width = 150
  Height = 16
end
inherited cbPgtoNfe: TComboBox
  Style = csDropDownList
  Left = 126
  Top = 20
  Width = 180
  Height = 22
end
object TLabel
  Caption = 'Valor'
  Left = 314
  Top = 4
  Width = 150
  Height = 16
end
object edtPgtoValor: TEdit
  Text = '0,00'
  Left = 314
  Top = 20
  Width = 90
  Height = 22
end
object TLabel
  Caption = 'Vencimento'
  Left = 412
  Top = 4
  Width = 150
  Height = 16
end
object edtPgtoVencimento: TEdit
  MaxLength = 10
  Left = 412
  Top = 20
  Width = 90
  Height = 22
end
object TLabel
  Caption = 'Administrador Cartão'
  Left = 510
  Top = 4
  Width = 150
  Height = 16
end
object cbAdmCartao: TComboBox
  Style = csDropDownList
  Left = 510
  Top = 20
  Width = 180
  Height = 22
end
object TLabel
  Caption = 'Bandeira'
  Left = 698
  Top = 4
  Width = 150
  Height = 16
end
object cbBandeira: TComboBox
  Style = csDropDownList
  Left = 698
  Top = 20
  Width = 150
  Height = 22
end
object TLabel
  Caption = 'Nº Autorização Cartão'
  Left = 856
  Top = 4
  Width = 150
  Height = 16
end
object edtPgtoAutorizacao: TEdit
  MaxLength = 20
  Left = 856
  Top = 20
  Width = 140
  Height = 22
end
object btnPgtoAdicionar: TButton
  Caption = 'Adicionar'
  Left = 1004
  Top = 18
  Width = 80
  Height = 26
end
object btnPgtoNovo: TButton
  Caption = 'Novo'
  Left = 1088
  Top = 18
  Width = 60
  Height = 26
end
object TLabel
  Caption = 'Total Pgto'
  Left = 1156
  Top = 4
  Width = 150
  Height = 16
end
object edtTotalPgto: TEdit
  ReadOnly = True
  TabStop = False
  Text = '0,00'
  Font.Color = clBlue
  Left = 1156
  Top = 20
  Width = 100
  Height = 22
end
object gridPgtoNfe: TDBGrid
  DataSource = dsPgtoNfe
  Left = 8
  Top = 52
  Width = 1000
  Height = 180
end
object TLabel
  Caption = 'Clique com botão direito para remover pagamentos adicionados'
  Left = 8
  Top = 236
  Width = 500
  Height = 16
end
