// The document screen's commission panel: who pointed the customer and who made the sale.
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
  OnClick = suiButton18Click
end
