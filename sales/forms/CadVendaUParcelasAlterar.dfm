// The instalments' manual change: its two closing buttons.
object btnSalvarAlteracoes: TButton
  Caption = '&Salvar Alterações'
  Enabled = False
  Left = 4
  Top = 116
  Width = 140
  Height = 24
end
object btnCancelarAlteracoes: TButton
  Caption = '&Cancelar Alterações'
  Enabled = False
  Left = 150
  Top = 116
  Width = 140
  Height = 24
end
