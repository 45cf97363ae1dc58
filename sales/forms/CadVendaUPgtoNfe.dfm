// The tab "Forma de Pagamento" of a stay or container rental.
// The form's list of payment forms and the card flags are added by the form.
object PopupPgtoNfe: TPopupMenu
  object mnuPgtoExcluir: TMenuItem
    Caption = '&Excluir'
  end
end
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
  PopupMenu = PopupPgtoNfe
  DataSource = dsPgtoNfe
  Columns = <
    item
      FieldName = 'FORMAPGTONFE_FORMA'
      Title.Caption = 'Forma Pgto'
      Width = 160
    end
    item
      FieldName = 'FORMAPGTONFE_CNPJCARTAO'
      Title.Caption = 'Adm.Cartão'
      Width = 200
    end
    item
      FieldName = 'FORMAPGTONFE_DOCUMENTOCARTO'
      Title.Caption = 'Doc.'
      Width = 140
      ReadOnly = True
    end
    item
      FieldName = 'FORMAPGTONFE_BANDEIRA'
      Title.Caption = 'Bandeira'
      Width = 140
    end
    item
      FieldName = 'FORMAPGTONFE_VALOR'
      Title.Caption = 'Valor'
      Width = 100
    end
    item
      FieldName = 'FORMAPGTONFE_VENCIMENTO'
      Title.Caption = 'Vencimento'
      Width = 100
    end>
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
