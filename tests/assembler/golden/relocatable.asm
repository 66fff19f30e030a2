; Relocatable assembly without a section.
X = $
L1
Y = L1 + 1
