-- The queue program's next NFC-e number: the greatest number of the model read from the end of an
-- index, instead of reading every authorised document of the company.
CREATE DESCENDING INDEX IDX_VENDA_MODELO_NF_EMISSOR ON VENDA (MODELO, NF_EMISSOR);
CREATE DESCENDING INDEX IDX_VENDA_MODELO2_NF_EMISSOR2 ON VENDA (MODELO2, NF_EMISSOR2);
