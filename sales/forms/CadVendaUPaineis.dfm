// What the document screen adds to the panels of its main form file: the totals panel's rows, the
// validity calendar, the header's department and key-import buttons and the commission panel.
// The totals panel's second and third rows, after the header's two discount edits that move into
// it: the discounts of the services, IPI, ICMS substitution, freight, insurance and other expenses.
inherited pnlTotais: TPanel
  inherited edtDesconto: TDBEdit
    Left = 4
    Top = 62
    Width = 78
    Height = 22
  end
  inherited edtPcDesconto: TDBEdit
    Left = 86
    Top = 62
    Width = 78
    Height = 22
  end
  object TLabel
    Caption = 'Prod. Em R$:'
    Left = 4
    Top = 46
    Width = 80
    Height = 16
  end
  object TLabel
    Caption = 'Em %:'
    Left = 86
    Top = 46
    Width = 80
    Height = 16
  end
  object edtDescontoServico: TDBEdit
    DataSource = dsClientes
    DataField = 'DESCONTO_SERVICO'
    Left = 168
    Top = 62
    Width = 78
    Height = 22
  end
  object TLabel
    Caption = 'Serv. Em R$:'
    Left = 168
    Top = 46
    Width = 80
    Height = 16
  end
  object edtPcDescontoServico: TDBEdit
    DataSource = dsClientes
    DataField = 'PCDESCONTO_SERVICO'
    Left = 250
    Top = 62
    Width = 78
    Height = 22
  end
  object TLabel
    Caption = 'Em %:'
    Left = 250
    Top = 46
    Width = 80
    Height = 16
  end
  object edtVlIpi: TDBEdit
    DataSource = dsClientes
    DataField = 'NOTA_VL_IPI'
    Left = 332
    Top = 62
    Width = 78
    Height = 22
  end
  object TLabel
    Caption = 'Total IPI'
    Left = 332
    Top = 46
    Width = 80
    Height = 16
  end
  object edtBcIcmsSubst: TDBEdit
    DataSource = dsClientes
    DataField = 'NOTA_BC_ICMS_SUBST'
    Left = 4
    Top = 104
    Width = 78
    Height = 22
  end
  object TLabel
    Caption = 'B.C.ICMS Subst.'
    Left = 4
    Top = 88
    Width = 80
    Height = 16
  end
  object edtVlIcmsSubst: TDBEdit
    DataSource = dsClientes
    DataField = 'NOTA_VL_ICMS_SUBST'
    ReadOnly = True
    Left = 86
    Top = 104
    Width = 78
    Height = 22
  end
  object TLabel
    Caption = 'Vlr. ICMS Subst.'
    Left = 86
    Top = 88
    Width = 80
    Height = 16
  end
  object edtVlFrete: TDBEdit
    DataSource = dsClientes
    DataField = 'NOTA_VL_FRETE'
    Left = 168
    Top = 104
    Width = 78
    Height = 22
  end
  object TLabel
    Caption = 'Total Frete'
    Left = 168
    Top = 88
    Width = 80
    Height = 16
  end
  object edtVlSeguro: TDBEdit
    DataSource = dsClientes
    DataField = 'NOTA_VL_SEGURO'
    Left = 250
    Top = 104
    Width = 78
    Height = 22
  end
  object TLabel
    Caption = 'Total Seguro'
    Left = 250
    Top = 88
    Width = 80
    Height = 16
  end
  object edtVlOutrasDesp: TDBEdit
    DataSource = dsClientes
    DataField = 'NOTA_VL_OUTRAS_DESP'
    Left = 332
    Top = 104
    Width = 78
    Height = 22
  end
  object TLabel
    Caption = 'Outras Desp.'
    Left = 332
    Top = 88
    Width = 80
    Height = 16
  end
end
// The document screen's calendar of the quote's validity, shown over the form when asked for.
object MonthCalendar2: TMonthCalendar
  Visible = False
  Left = 0
  Top = 0
  Width = 260
  Height = 180
end
inherited pnlCabecalho: TPanel
  // The header's "Novo" of the department, beside its code.
  object suiButton19: TButton
    Caption = 'Novo'
    // Its caption whole, clear of the model list.
    Left = 272
    Top = 62
    Width = 38
    Height = 22
  end
  // The header's key import, below the XML import.
  object btnImportarChave: TButton
    Caption = 'Importar &Chave'
    Left = 896
    Top = 128
    Width = 110
    Height = 22
  end
end
// The document screen's commission panel: who pointed the customer and who made the sale.
inherited pnlComissao: TPanel
  object suiDBLookupComboBox6: TDBEdit
    DataSource = dsClientes
    DataField = 'FUNC_COMISSAO_INDICACAO'
    Left = 4
    Top = 20
    Width = 200
    Height = 22
  end
  object suiDBLookupComboBox8: TDBEdit
    DataSource = dsClientes
    DataField = 'FUNC_COMISSAO_VENDA'
    Left = 4
    Top = 56
    Width = 200
    Height = 22
  end
  // The employee registration is not available yet.
  object btnNovoFuncionarioComissao: TButton
    Caption = 'Novo'
    Enabled = False
    Left = 208
    Top = 56
    Width = 40
    Height = 22
  end
end
