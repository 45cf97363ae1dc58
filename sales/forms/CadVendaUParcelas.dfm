// The tab "Receber": the plan's figures, the grids' place, the manual change's closing buttons, the
// financing instalment and the colours' key. The grids' columns are added by the form.
object edtNrParcelas: TDBEdit
  DataSource = dsClientes
  DataField = 'NR_PARCELAS'
  Enabled = False
  Left = 8
  Top = 68
  Width = 120
  Height = 22
end
object edtVlEntrada: TDBEdit
  DataSource = dsClientes
  DataField = 'VL_ENTRADA'
  Enabled = False
  Left = 138
  Top = 68
  Width = 120
  Height = 22
end
object chkPrimeiraAVista: TDBCheckBox
  Caption = ''
  DataSource = dsClientes
  DataField = 'VENDA_ENTRADA_AVISTA'
  ValueChecked = 'S'
  ValueUnchecked = 'N'
  Enabled = False
  Left = 268
  Top = 68
  Width = 40
  Height = 22
end
object edtDiasVencimento: TDBEdit
  DataSource = dsClientes
  DataField = 'DIAS_VENCIMENTO'
  Enabled = False
  Left = 398
  Top = 68
  Width = 120
  Height = 22
end
object edtDt1Vencimento: TDBEdit
  DataSource = dsClientes
  DataField = 'DT_1VENCIMENTO'
  Enabled = False
  Left = 528
  Top = 68
  Width = 120
  Height = 22
end
object chkBoleto: TDBCheckBox
  Caption = 'Emitido boleto pelo banco:'
  DataSource = dsClientes
  DataField = 'BOLETO'
  ValueChecked = 'S'
  ValueUnchecked = 'N'
  Left = 660
  Top = 68
  Width = 200
  Height = 22
end
object chkDeposito: TDBCheckBox
  Caption = 'Depósito'
  DataSource = dsClientes
  DataField = 'DEPOSITO'
  ValueChecked = 'S'
  ValueUnchecked = 'N'
  Visible = False
  Left = 870
  Top = 68
  Width = 100
  Height = 22
end
inherited gridParcelas: TDBGrid
  ReadOnly = True
  Columns = <
    item
      FieldName = 'PARCELA'
      Title.Caption = 'Parcela'
    end
    item
      FieldName = 'DT_VENCIMENTO'
      Title.Caption = 'Vencimento'
    end
    item
      FieldName = 'VL_PARCELA'
      Title.Caption = 'Valor'
    end
    item
      FieldName = 'DESCRICAO'
      Title.Caption = 'Descrição'
    end
    item
      FieldName = 'BO_RECEBIDA'
      Title.Caption = 'Recebida'
    end>
  Top = 100
end
inherited gridPagar: TDBGrid
  Columns = <
    item
      FieldName = 'NR_PARCELA'
      Title.Caption = 'Parcela'
    end
    item
      FieldName = 'DT_VENCIMENTO'
      Title.Caption = 'Vencimento'
    end
    item
      FieldName = 'VLR_PARCELA'
      Title.Caption = 'Valor'
    end>
  Top = 100
end
inherited pnlParcelasAlterar: TPanel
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
end
object lblValorParcela: TLabel
  Left = 8
  Top = 354
  Width = 300
  Height = 18
end
object TLabel
  Caption = 'Recebida'
  Font.Color = $00FF8000
  Left = 320
  Top = 354
  Width = 76
  Height = 18
end
object TLabel
  Caption = 'Pendente'
  Font.Color = clRed
  Left = 400
  Top = 354
  Width = 76
  Height = 18
end
object TLabel
  Caption = 'A Vencer'
  Font.Color = clBlack
  Left = 480
  Top = 354
  Width = 76
  Height = 18
end
