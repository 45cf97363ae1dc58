// The header's key import, below the XML import.
object btnImportarChave: TButton
  Caption = 'Importar &Chave'
  Left = 896
  Top = 128
  Width = 110
  Height = 22
end
