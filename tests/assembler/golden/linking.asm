; Symbol lists of an object file.
        PROCESSOR KC600
        EXTERN X=1
        EXTERN EY, EZ
        GLOBAL NOWHERE
        END
