// The command bar: its two rows of buttons, laid out by the form as it resizes.
object pnlBotoes: TPanel
  Left = 0
  Top = 598
  Width = 1366
  Height = 112
  object btnNovo: TButton
    Caption = 'F2 - Novo'
    Enabled = False
    Left = 0
    Top = 6
    Width = 90
    Height = 46
  end
  object btnAlterar: TButton
    Caption = 'F3  -  Alterar'
    Enabled = False
    Left = 0
    Top = 6
    Width = 90
    Height = 46
  end
  object btnSalvar: TButton
    Caption = 'F4  -  Salvar'
    Enabled = False
    Left = 0
    Top = 6
    Width = 90
    Height = 46
  end
  object btnCancelar: TButton
    Caption = 'F5 - Cancelar'
    Enabled = False
    Left = 0
    Top = 6
    Width = 90
    Height = 46
  end
  object btnExcluir: TButton
    Caption = 'F6 - Excluir'
    Enabled = False
    Left = 0
    Top = 6
    Width = 90
    Height = 46
  end
  object btnPesquisar: TButton
    Caption = 'F7 - Pesquisar'
    Left = 0
    Top = 6
    Width = 90
    Height = 46
  end
  object btnImpVenda: TButton
    Caption = 'F8 - Imp.Venda'
    Enabled = False
    PopupMenu = suiPopupMenu3
    Left = 0
    Top = 6
    Width = 90
    Height = 46
  end
  object btnImpCupom: TButton
    Caption = 'F9 - Imp.Cupom'
    Enabled = False
    Left = 0
    Top = 6
    Width = 90
    Height = 46
  end
  object btnNotasLancar: TButton
    Caption = 'Notas à Lancar'
    Left = 0
    Top = 6
    Width = 90
    Height = 46
  end
  object btnLocalizarKit: TButton
    Caption = 'Localizar KIT'
    Left = 0
    Top = 6
    Width = 90
    Height = 46
  end
  object btnNfe: TButton
    Caption = 'F10 - NF-e'
    Left = 0
    Top = 58
    Width = 90
    Height = 46
  end
  object btnNfse: TButton
    Caption = 'F11 - NFS-e'
    PopupMenu = suiPopupMenu4
    Left = 0
    Top = 58
    Width = 90
    Height = 46
  end
  object btnNfce: TButton
    Caption = 'F12 - NFC-e'
    Left = 0
    Top = 58
    Width = 90
    Height = 46
  end
  object btnCte: TButton
    Caption = 'CRL+T - CT-e'
    Left = 0
    Top = 58
    Width = 90
    Height = 46
  end
  object btnMdfe: TButton
    Caption = 'CTR+M - MDF-e'
    Left = 0
    Top = 58
    Width = 90
    Height = 46
  end
  object btnDuplicar: TButton
    Caption = 'Duplicar'
    Left = 0
    Top = 58
    Width = 90
    Height = 46
  end
  object btnUnificar: TButton
    Caption = 'Unificar'
    Left = 0
    Top = 58
    Width = 90
    Height = 46
  end
  object btnReceber: TButton
    Caption = 'Receber'
    Left = 0
    Top = 58
    Width = 90
    Height = 46
  end
  object btnCorrPesagem: TButton
    Caption = 'Corr.Pesagem'
    Left = 0
    Top = 58
    Width = 90
    Height = 46
  end
  object btnRessomar: TButton
    Caption = 'Ressomar'
    Enabled = False
    Left = 0
    Top = 58
    Width = 90
    Height = 46
  end
  object btnConsProdutos: TButton
    Caption = 'Cons. Produtos'
    Left = 0
    Top = 58
    Width = 90
    Height = 46
  end
end
