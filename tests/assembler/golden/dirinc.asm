; included through angle brackets, the .ASM added
INCLUDED = RADIXED
